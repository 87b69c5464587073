// Calling a module's external functions: registration, the argument chain, results, failure,
// LISP symbols and calls back into LISP, and the allocator's live counts around every call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "acedads.h"
#include "acutads.h"
#include "api/host.h"
#include "lisp/interpreter.h"
#include "lisp_test_support.h"

namespace {

// What the fake module does; each test sets it up.
struct FakeModule {
  std::vector<int> argTypes;  // the restypes of the last chain received
  bool fetchArgs = true;
  bool releaseArgs = true;
  int defunResult = -1;
  resbuf* kept = nullptr;  // a chain the module held on to
};
FakeModule fake;

enum Code { kEcho, kFail, kVoid, kNoResult, kInvoke, kGetSym, kPutSym, kUndef, kFailTwice };

const wchar_t* const kNames[] = {L"fk_echo",  L"fk_fail",   L"fk_void",  L"fk_none",     L"fk_invoke",
                                 L"fk_getsym", L"fk_putsym", L"fk_undef", L"fk_failtwice"};

void recordTypes(const resbuf* rb) {
  fake.argTypes.clear();
  for (; rb; rb = rb->rbnext) fake.argTypes.push_back(rb->restype);
}

void invoke() {
  int code = acedGetFunCode();
  resbuf* args = fake.fetchArgs ? acedGetArgs() : nullptr;
  recordTypes(args);
  switch (code) {
    case kEcho:
      acedRetList(args);
      break;
    case kFail:
      acdbFail(L"Expecting a point value");
      break;
    case kVoid:
      acedRetVoid();
      break;
    case kNoResult:
      break;
    case kInvoke: {
      // The arguments are the call: a function name and its arguments.
      resbuf* result = nullptr;
      if (acedInvoke(args, &result) == RTNORM) {
        acedRetVal(result);
      } else {
        acedRetStr(L"invoke failed");
      }
      acutRelRb(result);
      break;
    }
    case kGetSym: {
      resbuf* value = nullptr;
      if (args && args->restype == RTSTR && acedGetSym(args->resval.rstring, &value) == RTNORM) acedRetVal(value);
      acutRelRb(value);
      break;
    }
    case kPutSym: {
      resbuf* value = acutBuildList(RTLB, RTSHORT, 1, RTSTR, L"two", RTLE, 0);
      acedPutSym(L"fromModule", value);
      acutRelRb(value);
      acedRetT();
      break;
    }
    case kUndef:
      acedRetInt(acedUndef(L"fk_echo", kEcho) == RTNORM ? 1 : 0);
      break;
    case kFailTwice:
      acdbFail(L"first");
      acdbFail(L"second");
      break;
  }
  if (fake.releaseArgs)
    acutRelRb(args);
  else
    fake.kept = args;
}

AcRx::AppRetCode fakeEntry(AcRx::AppMsgCode msg, void*) {
  if (msg == AcRx::kLoadDwgMsg) {
    for (int code = 0; code < static_cast<int>(std::size(kNames)); ++code) acedDefun(kNames[code], static_cast<short>(code));
    acdbFail(L"loaded without a LISP call");
  }
  if (msg == AcRx::kInvkSubrMsg) invoke();
  return AcRx::kRetOK;
}

class ExternalCalls : public testing::Test {
 protected:
  void SetUp() override {
    fake = FakeModule{};
    module_.name = "fake.so";
    module_.entry = fakeEntry;
    lisp_.host().send(module_, AcRx::kLoadDwgMsg);
  }

  // The value, checking that the call gave back every node and string it allocated.
  std::string call(const std::string& source) {
    AcutAllocCounts before = acutLiveAllocations();
    std::string value = lisp_.eval(source);
    AcutAllocCounts after = acutLiveAllocations();
    EXPECT_EQ(after.nodes, before.nodes) << "nodes leaked by " << source;
    EXPECT_EQ(after.strings, before.strings) << "strings leaked by " << source;
    return value;
  }

  zyn::lisptest::LispHost lisp_;
  zyn::LoadedModule module_;
};

TEST_F(ExternalCalls, ArgumentsArriveAsTheirChainTypes) {
  call("(fk_echo 1 -32768 32767 32768 2.5 \"s\" 'sym nil t)");
  // 16-bit integers are RTSHORT, larger ones RTLONG; a symbol goes by its name.
  EXPECT_EQ(fake.argTypes,
            (std::vector<int>{RTSHORT, RTSHORT, RTSHORT, RTLONG, RTREAL, RTSTR, RTSTR, RTNIL, RTT}));
  call("(fk_echo '(1 2) '(1 2.0 3) '(1 2 3 4) '(1 . \"a\") '((1 2)))");
  // Two or three numbers are a point; other lists are bracketed; a pair closes with RTDOTE.
  EXPECT_EQ(fake.argTypes, (std::vector<int>{RTPOINT, RT3DPOINT, RTLB, RTSHORT, RTSHORT, RTSHORT, RTSHORT, RTLE,
                                             RTLB, RTSHORT, RTSTR, RTDOTE, RTLB, RTPOINT, RTLE}));
}

TEST_F(ExternalCalls, ACallWithoutArgumentsPassesNull) {
  call("(fk_echo)");
  EXPECT_TRUE(fake.argTypes.empty());
}

TEST_F(ExternalCalls, ResultsComeBackAsValues) {
  EXPECT_EQ(call("(fk_echo 1 40000 2.5 \"s\" nil t)"), "(1 40000 2.5 \"s\" nil T)");
  EXPECT_EQ(call("(fk_echo '(1 2))"), "((1.0 2.0))") << "a point comes back as its coordinates, reals";
  EXPECT_EQ(call("(fk_echo '(1 . 2) '((a 1) \"x\"))"), "((1 . 2) ((\"A\" 1) \"x\"))") << "nesting and pairs";
  EXPECT_EQ(call("(fk_echo '(1 2 3 4))"), "(1 2 3 4)") << "a chain that is one bracketed list is that list";
  EXPECT_EQ(call("(fk_echo '(1 2 3 4) 5)"), "((1 2 3 4) 5)") << "a list followed by more items is not";
  EXPECT_EQ(call("(fk_none 1)"), "nil") << "no result set is nil";
}

TEST_F(ExternalCalls, VoidPrintsNoValue) {
  zyn::EvalResult r = lisp_.host().eval(std::string_view("(fk_void)"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.values, std::vector<std::string>{""});
}

TEST_F(ExternalCalls, FailureBecomesTheErrorOfTheExpression) {
  EXPECT_EQ(call("(fk_fail 1 2)"), "; error: Expecting a point value");
  EXPECT_EQ(call("(setq r 'before) (setq r (fk_fail)) r"), "; error: Expecting a point value");
  EXPECT_EQ(call("r"), "BEFORE") << "the failed expression set nothing";
  EXPECT_EQ(call("(fk_failtwice)"), "; error: first") << "the first failure is the one reported";
  std::string out = lisp_.printed("(defun *error* (m) (princ (strcat \"caught: \" m))) (fk_fail)");
  EXPECT_EQ(out, "caught: Expecting a point value") << "*error* sees the module's text";
}

TEST_F(ExternalCalls, ArgumentsTheModuleNeverFetchedAreFreedByTheHost) {
  fake.fetchArgs = false;
  call("(fk_none '(1 2 3 4) \"a string\" '((1 . 2)))");
}

TEST_F(ExternalCalls, ArgumentsAreTheModulesOnceFetched) {
  // The module keeps the chain (as if it stored it); the host must not free it behind it.
  fake.releaseArgs = false;
  AcutAllocCounts before = acutLiveAllocations();
  lisp_.eval("(fk_none \"kept\")");
  AcutAllocCounts after = acutLiveAllocations();
  EXPECT_EQ(after.nodes, before.nodes + 1);
  EXPECT_EQ(after.strings, before.strings + 1);
  acutRelRb(fake.kept);
}

TEST_F(ExternalCalls, InvokeCallsLispAndNestsExternalCalls) {
  EXPECT_EQ(call("(fk_invoke \"+\" 1 2)"), "3");
  EXPECT_EQ(call("(defun twice (x) (* 2 x)) (fk_invoke \"TWICE\" 21)"), "42") << "any LISP function, any case";
  // The invoked function calls the module again: the inner call has its own arguments and
  // result, and the outer call's state is intact afterwards.
  EXPECT_EQ(call("(defun inner (x) (car (fk_echo x 'ignored))) (fk_invoke \"inner\" 5)"), "5");
  EXPECT_EQ(call("(fk_invoke \"nosuch\" 1)"), "\"invoke failed\"") << "a failing invoke answers RTERROR";
}

TEST_F(ExternalCalls, SymbolsReadAndSetByTheModule) {
  EXPECT_EQ(call("(setq answer '(4 \"two\")) (fk_getsym \"answer\")"), "(4 \"two\")");
  EXPECT_EQ(call("(fk_getsym \"unset_symbol\")"), "nil");
  EXPECT_EQ(call("(fk_putsym) fromModule"), "(1 \"two\")");
}

TEST_F(ExternalCalls, RegistrationBelongsToTheDrawing) {
  EXPECT_THAT(call("fk_echo"), testing::MatchesRegex("#<EXRXSUBR @[0-9a-f]{16} FK_ECHO>"));
  EXPECT_EQ(call("(type fk_echo)"), "EXRXSUBR");
  lisp_.host().newDrawing();  // the fake module is not among the host's modules: nobody re-registers
  EXPECT_EQ(call("(fk_echo 1)"), "; error: no function definition: FK_ECHO");
}

TEST_F(ExternalCalls, UndefRemovesTheName) {
  EXPECT_EQ(call("(fk_undef)"), "1");
  EXPECT_EQ(call("(fk_echo 1)"), "; error: no function definition: FK_ECHO");
  EXPECT_EQ(call("(fk_undef)"), "0") << "a name that is no longer defined cannot be undefined";
}

TEST_F(ExternalCalls, AnUnloadedModuleLeavesNoNames) {
  lisp_.host().lisp().forgetModule(module_);
  EXPECT_EQ(call("(fk_echo 1)"), "; error: no function definition: FK_ECHO");
}

TEST_F(ExternalCalls, ServicesOutsideACall) {
  // acdbFail during the drawing load (in SetUp) fails nothing; its line is in the transcript.
  const auto& lines = lisp_.host().transcript().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "out: ; error: loaded without a LISP call"), lines.end());
  EXPECT_EQ(acedGetFunCode(), RTERROR);
  EXPECT_EQ(acedGetArgs(), nullptr);
  EXPECT_EQ(acedRetInt(1), RTERROR);
  EXPECT_EQ(acedDefun(L"fk_other", 1), 0) << "no module is being messaged";
}

AcRx::AppRetCode badNamesEntry(AcRx::AppMsgCode, void*) {
  // Names the reader could not give back as that symbol are refused.
  fake.defunResult = acedDefun(L"", 0) + acedDefun(L"has space", 1) + acedDefun(L"(paren", 2) + acedDefun(L"12", 3) +
                     acedDefun(L"nil", 4) + 10 * acedDefun(L"c:ok-name", 5);
  return AcRx::kRetOK;
}

TEST_F(ExternalCalls, BadNamesAreRefused) {
  zyn::LoadedModule other;
  other.entry = badNamesEntry;
  lisp_.host().send(other, AcRx::kLoadDwgMsg);
  EXPECT_EQ(fake.defunResult, 10) << "only c:ok-name was accepted";
}

}  // namespace
