// The function table: every name at its code, registered for every drawing, and dispatched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "acutads.h"
#include "api/host.h"
#include "frame/function_table.h"
#include "lisp/interpreter.h"
#include "platform/utf8.h"
#include "test_support.h"

using namespace zyn::frame;

namespace {

// The LISP names in function-code order; LISP programs are bound to these codes.
const char* const kNamesInCodeOrder[] = {
    "Hello", "kx_substr", "kx_strlen", "kx_setlay", "arcp0", "atop", "axa", "begin", "cline_cir",
    "drag", "dvarc", "end", "gcolor", "gete", "getent", "getlyr", "getinters", "getspt", "getss",
    "getzyn", "glayer", "lxa", "lxa1", "midp", "modent", "namess", "nextent", "p_l", "pickss",
    "pouts", "ptoa", "resfnt", "schdim", "schdim1", "socas", "soclw0", "sortd", "sortd1",
    "takeout", "transws", "ucsoff", "ucson", "zoome", "zoomw", "c:acbird", "blmerge", "chdcl",
    "chshx", "chslb", "deldir", "c:dpan", "dragm", "drags", "dragr", "eragrp", "fcpy", "fdel",
    "fdfiles", "findshx", "fren", "getcd", "getenvl", "getpfxl", "getword1", "interst", "line1",
    "mkdir", "mkpata", "mkpatb", "mkstr1", "mkstr2", "parea", "c:readme", "rdshx", "rdsld",
    "reslyr", "rndname", "rtow", "rxsld", "savlyr", "schdcl", "setwall", "slb_slb", "slb_sld",
    "sldna", "sldnat", "sndtin", "sndtout", "sort", "sort1", "splpath", "wtor", "xdin", "xdin1",
    "xdin2", "xdin3", "xdout", "soclw", "toallextend", "KxAddPathTail", "ttfont", "KxWcMatch"};
static_assert(std::size(kNamesInCodeOrder) == kLispFunctionCount);

// Transcript lines that hold the text (after the pending command-line text is ended).
int countLines(zyn::Host& host, const std::string& text) {
  host.commandLine().finishLine();
  const auto& lines = host.transcript().lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

TEST(FunctionTable, NamesStandAtTheirCodes) {
  for (int code = 0; code < kLispFunctionCount; ++code)
    EXPECT_EQ(zyn::toUtf8(kLispFunctions[code].name), kNamesInCodeOrder[code]) << "code " << code;
  // soclw is soclw0 under a second name.
  EXPECT_EQ(kLispFunctions[35].handler, kLispFunctions[97].handler);
}

TEST(FunctionTable, EveryNameIsRegisteredForEveryDrawing) {
  zyn::test::ModuleHost host;
  for (int drawing = 0; drawing < 2; ++drawing) {
    if (drawing == 1) host->newDrawing();
    for (const char* name : kNamesInCodeOrder) {
      // An external function is a value of its own type; an unbound name has none.
      EXPECT_EQ(host.eval1(std::string("(null (type ") + name + "))"), "nil")
          << name << " in drawing " << drawing;
    }
  }
}

TEST(FunctionTable, EveryDrawingLoadRunsGetlyr) {
  // The layer definitions are read at each drawing load and only then: a file changed after a
  // load shows in the next drawing, not in the current one.
  zyn::test::TempDir support;
  const std::string key = "\xCE\xC4\xD7\xD6";  // the text key 文字 in GBK
  support.write("layerdef.dat", key + "  TEXTA  7\n");
  zyn::HostOptions options = zyn::test::quietOptions();
  options.support = {support.path().string()};
  zyn::test::ModuleHost host(options);
  EXPECT_EQ(host.eval1("(glayer \"文字\")"), "\"TEXTA\"") << "read at the first drawing's load";
  support.write("layerdef.dat", key + "  TEXTB  7\n");
  EXPECT_EQ(host.eval1("(glayer \"文字\")"), "\"TEXTA\"") << "not read again within a drawing";
  host->newDrawing();
  EXPECT_EQ(host.eval1("(glayer \"文字\")"), "\"TEXTB\"") << "read again for the new drawing";
  EXPECT_EQ(host.eval1(R"((kx_strlen "abc"))"), "3") << "the names work in the new drawing";
}

TEST(FunctionTable, EveryDrawingLoadShowsInTheTranscript) {
  // Without a definitions file on the support path, each load says so: one line per drawing.
  zyn::test::TempDir emptySupport;
  zyn::HostOptions options = zyn::test::quietOptions();
  options.support = {emptySupport.path().string()};
  zyn::test::ModuleHost host(options);
  const std::string missing = "out: Can't find file or open file!";
  EXPECT_EQ(countLines(host.host(), missing), 1) << "the first drawing";
  host->newDrawing();
  EXPECT_EQ(countLines(host.host(), missing), 2) << "again for the new drawing";
}

TEST(Dispatch, APendingFunctionFailsWithItsOwnName) {
  zyn::test::ModuleHost host;
  int pending = 0;
  for (const char* name : kNamesInCodeOrder) {
    const zyn::EvalResult r = host->eval(std::string("(") + name + ")");
    const size_t at = r.error.find("not available yet: ");
    if (at == std::string::npos) continue;
    ++pending;
    EXPECT_FALSE(r.ok) << name;
    // A handler in the wrong record would name another function; soclw is soclw0's second name.
    const std::string expected = std::string(name) == "soclw" ? "soclw0" : name;
    EXPECT_EQ(r.error.substr(at + 19), expected) << name;
  }
  if (pending == 0) GTEST_SKIP() << "every function is built: nothing is pending any more";
}

TEST(Dispatch, SoclwAndSoclw0RunOneHandler) {
  zyn::test::ModuleHost host;
  const zyn::EvalResult first = host->eval("(soclw0 8)");
  const zyn::EvalResult second = host->eval("(soclw 8)");
  EXPECT_EQ(first.ok, second.ok);
  EXPECT_EQ(first.values, second.values);
  EXPECT_EQ(first.error, second.error);
}

TEST(Dispatch, ACodeOutsideTheTableRunsNothing) {
  zyn::test::ModuleHost host;
  ASSERT_NE(host.module(), nullptr);
  for (int code : {kLispFunctionCount, -1}) {
    // Bind a name to a code the module never registered, as a stale binding would.
    ASSERT_TRUE(host->lisp().defineExternal(L"stale_binding", *host.module(), code));
    host->transcript().clear();
    const AcutAllocCounts before = acutLiveAllocations();
    const zyn::EvalResult r = host->eval("(stale_binding \"an argument\" 2)");
    const AcutAllocCounts after = acutLiveAllocations();

    EXPECT_FALSE(r.ok) << "code " << code;
    EXPECT_NE(r.error.find("Received nonexistent function code."), std::string::npos) << r.error;
    for (const std::string& line : host->transcript().lines()) {
      EXPECT_EQ(line.find("not available yet"), std::string::npos) << "no handler ran: " << line;
      EXPECT_EQ(line.find("Hello"), std::string::npos) << "no handler ran: " << line;
    }
    EXPECT_EQ(after.nodes, before.nodes) << "code " << code;
    EXPECT_EQ(after.strings, before.strings) << "code " << code;
  }
}

TEST(Dispatch, TheArgumentsAreReleasedAfterEveryCall) {
  zyn::test::ModuleHost host;
  const char* const expressions[] = {
      R"((kx_substr "ABCDE" 2 3))",       // RTNORM with a result
      R"((kx_strlen 12))",                // RTNORM without a result
      R"((Hello "x" 1 2.5 '(1 2 3)))",   // RTNORM, no value; the arguments are not read
      R"((transws "a" "b"))",             // RTERROR from an argument check
      R"((transws 10 20 1.0 "x"))",       // RTERROR after reading the arguments
      "(getzyn)",                          // pending (RTERROR) or built, without arguments
  };
  for (const char* expression : expressions) zyn::test::expectNoLiveAllocationsLeft(host, expression);
}

TEST(Hello, GreetsAndGivesNoValue) {
  zyn::test::ModuleHost host;
  for (const char* expression : {"(Hello)", R"((Hello 1 "two"))"}) {
    host->transcript().clear();
    const zyn::EvalResult r = host->eval(expression);
    ASSERT_TRUE(r.ok) << expression << ": " << r.error;
    ASSERT_EQ(r.values.size(), 1u);
    EXPECT_EQ(r.values[0], "") << "no printed value";
    EXPECT_EQ(countLines(host.host(), "out: Hello!"), 1) << expression;
  }
}

}  // namespace
