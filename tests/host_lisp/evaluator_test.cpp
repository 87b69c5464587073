// The evaluator: special forms, functions with AutoLISP's dynamic binding, errors and *error*.
#include <gtest/gtest.h>

#include "lisp_test_support.h"

namespace {

using zyn::lisptest::LispHost;

TEST(SpecialForms, Table) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(setq a 1 b (+ a 1)) (list a b)", "(1 2)", "the second pair sees the first"},
      {"(if 0 1 2)", "1", "everything else is true, zero too"},
      {"(cond ((= 1 2) 'a) ((= 1 1) 'b 'c) (t 'd))", "C", "the first true clause, its last form"},
      {"(while nil 1)", "nil", "a loop that never runs gives nil"},
      {"(setq n 0) (repeat 4 (setq n (+ n 2)))", "8", "repeat gives its last value"},
      {"(repeat 0 1)", "nil", "zero repetitions"},
      {"(or)", "nil", "no arguments"},
      {"(setq z 0) (or t (setq z 1)) z", "0", "or stops at the first true argument"},
      {"(function car)", "CAR", "function of a name is the name"},
      {"(mapcar '(lambda (x) (+ x 1)) '(1 2))", "(2 3)", "a quoted lambda list is a function too"},
      {"(defun f () ) (f)", "nil", "an empty body gives nil"},
  });
}

TEST(Functions, ParametersAndLocalsAreBoundDynamically) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(setq x 1) (defun f (x) (g)) (defun g () x) (f 5)", "5",
       "g sees the binding of its caller: AutoLISP binds dynamically"},
      {"(setq x 1) (defun f (x) x) (f 5) x", "1", "the global comes back after the call"},
      {"(setq v 7) (defun h (/ v) v) (h)", "nil", "a local starts as nil"},
      {"(defun fact (n) (if (< n 2) 1 (* n (fact (- n 1))))) (fact 10)", "3628800", "recursion"},
  });
}

TEST(Functions, RedefinitionDuringACallKeepsTheRunningBody) {
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(defun f () (defun f () 'new) 'old) (list (f) (f))"), "(OLD NEW)");
}

TEST(Errors, AutoLispsMessages) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(3 4)", "; error: bad function: 3", "a number in function position"},
      {"(\"s\")", "; error: bad function: \"s\"", "a string in function position, as prin1 writes it"},
      {"(setq v 3) (v)", "; error: bad function: 3", "a variable that holds no function"},
      {"(+ 1 nil)", "; error: bad argument type: numberp: nil", ""},
      {"(strlen 5)", "; error: bad argument type: stringp 5", ""},
      {"(cons 1)", "; error: too few arguments", "built-ins count their arguments as LISP functions do"},
      {"(car '(1) '(2))", "; error: too many arguments", ""},
      {"(/ 1.0 0)", "; error: divide by zero", "a real divided by zero fails too"},
      {"(setq 1 2)", "; error: bad argument type: symbolp 1", "only a symbol can be set"},
      {"(repeat 2.5 1)", "; error: bad argument type: fixnump: 2.5", "repeat counts in integers"},
      {"(foreach x 5 x)", "; error: bad argument type: listp 5", ""},
  });
}

TEST(Errors, ArgumentsAreEvaluatedBeforeTheArityCheckFails) {
  // A failing argument is reported rather than the call it belonged to.
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(cons (car 1))"), "; error: bad argument type: consp 1");
}

TEST(Errors, TheBindingsOfAFailedCallAreUndone) {
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(setq x 'global) (defun f (x) (car x)) (f 5)"), "; error: bad argument type: consp 5");
  EXPECT_EQ(lisp.eval("x"), "GLOBAL");
}

// What *error* is handed (the message without "; error: ") is in
// tests/scenarios/lisp_vl_catch_all.lsp; the caller of the evaluation still gets the whole message.
TEST(ErrorHandler, AHandledErrorStillFailsTheEvaluation) {
  LispHost lisp;
  lisp.eval("(defun *error* (msg) (princ (strcat \"[\" msg \"]\")))");
  zyn::EvalResult r = lisp.host().eval(std::string_view("(foo)"));
  EXPECT_FALSE(r.ok) << "the evaluation still stops";
  EXPECT_EQ(r.error, "; error: no function definition: FOO");
}

TEST(ErrorHandler, ALocalErrorHandlerRunsBeforeTheStackUnwinds) {
  // The usual pattern: a command binds *error* as a local and it handles its own errors.
  LispHost lisp;
  std::string out = lisp.printed(
      "(defun c:job (/ *error* state) (setq state 'busy)"
      "  (defun *error* (msg) (princ (strcat msg \" while \" (vl-princ-state))))"
      "  (defun vl-princ-state () (if state \"busy\" \"idle\"))"
      "  (/ 1 0))"
      "(c:job)");
  EXPECT_EQ(out, "divide by zero while busy") << "the handler sees the locals of the failing function";
  EXPECT_EQ(lisp.eval("*error*"), "nil") << "the local handler is gone after the command";
}

TEST(ErrorHandler, AnErrorInsideTheHandlerIsReportedAndDoesNotLoop) {
  LispHost lisp;
  zyn::EvalResult r = lisp.host().eval(std::string_view("(defun *error* (msg) (car msg)) (foo)"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "; error: bad argument type: consp \"no function definition: FOO\"");
}

TEST(ErrorHandler, ANewDrawingForgetsIt) {
  LispHost lisp;
  lisp.eval("(defun *error* (msg) (princ \"mine\")) (setq keep 1)");
  lisp.host().newDrawing();
  EXPECT_EQ(lisp.eval("(list *error* keep)"), "(nil nil)") << "each drawing has its own globals";
  EXPECT_EQ(lisp.eval("(car '(1))"), "1") << "the built-ins are still there";
}

}  // namespace
