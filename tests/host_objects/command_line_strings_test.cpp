// Strings sent to the command line (sendStringToExecute and the main window's copy-data
// message) run as typed input once the host is idle: after the module's LISP call has returned,
// after the running command, or at once when nothing runs.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "acdocman.h"
#include "acedads.h"
#include "acedwin.h"
#include "acutads.h"
#include "test_support.h"

namespace {

struct FakeModule {
  bool ranDuringCall = false;  // what the module saw of its string before returning
  Acad::ErrorStatus status = Acad::eNotApplicable;
  LRESULT answer = -1;
};
FakeModule fake;

enum Code { kPost, kSend };

bool postedIsSet() {
  resbuf* value = nullptr;
  bool set = acedGetSym(L"posted", &value) == RTNORM && value && value->restype != RTNIL;
  acutRelRb(value);
  return set;
}

void invoke() {
  int code = acedGetFunCode();
  resbuf* args = acedGetArgs();
  const wchar_t* text = args && args->restype == RTSTR ? args->resval.rstring : L"";
  if (code == kPost) {
    fake.status = acDocManager->sendStringToExecute(acDocManager->curDocument(), text, true, false, true);
  } else {
    std::wstring copy = text;
    COPYDATASTRUCT message{1, DWORD(copy.size() + 1), copy.data()};
    fake.answer = SendMessageW(adsw_acadMainWnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message));
  }
  fake.ranDuringCall = postedIsSet();
  acutRelRb(args);
  acedRetT();
}

AcRx::AppRetCode fakeEntry(AcRx::AppMsgCode msg, void*) {
  if (msg == AcRx::kLoadDwgMsg) {
    acedDefun(L"fk_post", kPost);
    acedDefun(L"fk_send", kSend);
  }
  if (msg == AcRx::kInvkSubrMsg) invoke();
  return AcRx::kRetOK;
}

class CommandLineStrings : public testing::Test {
 protected:
  void SetUp() override {
    fake = FakeModule{};
    module_.name = "fake.so";
    module_.entry = fakeEntry;
    h_->send(module_, AcRx::kLoadDwgMsg);
  }
  zyn::test::ModuleHost h_{zyn::test::quietOptions(), false};
  zyn::LoadedModule module_;
};

TEST_F(CommandLineStrings, AStringSentDuringALispCallRunsAfterTheCallReturns) {
  // The string makes a line with the line command and sets a variable from LISP.
  EXPECT_EQ(h_.eval1("(setq posted nil) (fk_post \"_.LINE 0,0 10,5  (setq posted 1) \") posted"), "1");
  EXPECT_EQ(fake.status, Acad::eOk);
  EXPECT_FALSE(fake.ranDuringCall) << "the string waits until the call has returned";
  EXPECT_EQ(h_.eval1("(cdr (assoc 11 (entget (entlast))))"), "(10.0 5.0 0.0)");
  EXPECT_EQ(h_.eval1("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\"");
}

TEST_F(CommandLineStrings, TheMainWindowRunsACopyDataCommandLine) {
  EXPECT_EQ(h_.eval1("(setq posted nil) (fk_send \"(setq posted 2)\n\") posted"), "2");
  EXPECT_EQ(fake.answer, TRUE);
  EXPECT_FALSE(fake.ranDuringCall);
  // Another message, or another identifier, is not a command line.
  std::wstring text = L"(setq posted 3) ";
  COPYDATASTRUCT other{2, DWORD(text.size() + 1), text.data()};
  EXPECT_EQ(SendMessageW(adsw_acadMainWnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&other)), 0);
  EXPECT_EQ(SendMessageW(adsw_acadMainWnd(), 0x0010, 0, 0), 0);
  EXPECT_EQ(h_.eval1("posted"), "2");
}

TEST_F(CommandLineStrings, OutsideAnyCallAStringRunsAtOnceOrAfterTheRunningCommand) {
  AcApDocManager* manager = acDocManager;
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->curDocument(), nullptr);
  EXPECT_EQ(manager->sendStringToExecute(manager->curDocument(), L"(setq posted 4) "), Acad::eOk);
  EXPECT_EQ(h_.eval1("posted"), "4") << "nothing was running: the string ran at once";
  EXPECT_EQ(manager->sendStringToExecute(nullptr, L"(setq posted 5) "), Acad::eInvalidInput);

  // A command waiting for its next point: the string waits for it to end.
  h_.eval1("(command \"_.LINE\" \"0,0\")");
  manager->sendStringToExecute(manager->curDocument(), L"(setq posted 6) ");
  EXPECT_EQ(h_.eval1("posted"), "4");
  h_.eval1("(command \"3,4\" \"\")");
  EXPECT_EQ(h_.eval1("posted"), "6");
  EXPECT_EQ(h_.eval1("(cdr (assoc 11 (entget (entlast))))"), "(3.0 4.0 0.0)");
}

}  // namespace
