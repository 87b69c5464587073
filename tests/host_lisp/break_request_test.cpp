// A break (Ctrl-C) asked for through the host's flag: the evaluation polls it, fails with
// AutoLISP's "Function cancelled" through *error*, and clears it. The signal itself, the REPL
// and zyn3's exit status are tested on a terminal by tests/scripts/ctrl_c_break_test.py.
#include <atomic>

#include "acedinput.h"
#include "lisp_test_support.h"

namespace zyn::lisptest {
namespace {

HostOptions optionsWith(std::atomic<bool>& flag) {
  HostOptions options = test::quietOptions();
  options.breakRequest = &flag;
  return options;
}

TEST(BreakRequest, EveryKindOfLoopStopsAndTheFlagIsTaken) {
  std::atomic<bool> flag{false};
  LispHost lisp(optionsWith(flag));
  const char* loops[] = {
      "(while t)",                          // a test that is a symbol: no call polls it
      "(repeat 2000000000)",                // a count with no body
      "(repeat 2000000000 (setq n 1))",     // a body of calls
      "(progn (defun f () (f)) (f))",       // recursion that would reach the stack limit
      "(mapcar '(lambda (x) (while t)) '(1 2))",
  };
  for (const char* loop : loops) {
    flag = true;
    EXPECT_EQ(lisp.eval(loop), "; error: Function cancelled") << loop;
    EXPECT_FALSE(flag.load()) << loop << " -- the break is taken once";
    EXPECT_EQ(lisp.eval("(+ 1 2)"), "3") << "after " << loop << " the interpreter goes on";
  }
}

TEST(BreakRequest, ErrorSeesTheMessageAndTheDrawingStays) {
  std::atomic<bool> flag{false};
  LispHost lisp(optionsWith(flag));
  lisp.eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 3.0 4.0 0.0)))");
  lisp.eval("(defun *error* (msg) (setq seen msg))");
  flag = true;
  lisp.eval("(setq x 1) (while t)");
  EXPECT_EQ(lisp.eval("seen"), "\"Function cancelled\"") << "*error* receives AutoLISP's message";
  EXPECT_EQ(lisp.eval("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\"") << "the drawing is as it was";
}

TEST(BreakRequest, AcedUsrBrkSeesTheBreak) {
  std::atomic<bool> flag{false};
  LispHost lisp(optionsWith(flag));
  Host::CurrentScope scope(lisp.host());
  EXPECT_EQ(acedUsrBrk(), 0) << "no break asked for";
  flag = true;
  EXPECT_EQ(acedUsrBrk(), 1) << "a Ctrl-C is a user break";
  EXPECT_EQ(acedUsrBrk(), 0) << "taken once";
}

TEST(BreakRequest, NoFlagNoBreak) {
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(progn (setq n 0) (while (< n 1000) (setq n (1+ n))) n)"), "1000");
}

}  // namespace
}  // namespace zyn::lisptest
