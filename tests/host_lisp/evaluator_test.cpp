// The evaluator: special forms, functions with AutoLISP's dynamic binding, errors and *error*.
#include <gtest/gtest.h>

#include "lisp_test_support.h"

namespace {

using zyn::lisptest::LispHost;

TEST(SpecialForms, Table) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(setq a 1 b (+ a 1))", "2", "setq assigns pairs in order and gives the last value"},
      {"(setq a 1 b (+ a 1)) (list a b)", "(1 2)", "the second pair sees the first"},
      {"(if nil 1 2)", "2", "nil is false"},
      {"(if 0 1 2)", "1", "everything else is true, zero too"},
      {"(if nil 1)", "nil", "no else branch gives nil"},
      {"(cond ((= 1 2) 'a) ((= 1 1) 'b 'c) (t 'd))", "C", "the first true clause, its last form"},
      {"(cond ((+ 1 2)))", "3", "a clause of a test alone gives the test's value"},
      {"(cond ((= 1 2) 'a))", "nil", "no clause true"},
      {"(setq i 0 s 0) (while (< i 5) (setq s (+ s i) i (+ i 1))) s", "10", "while loops while true"},
      {"(while nil 1)", "nil", "a loop that never runs gives nil"},
      {"(setq n 0) (repeat 4 (setq n (+ n 2)))", "8", "repeat gives its last value"},
      {"(repeat 0 1)", "nil", "zero repetitions"},
      {"(setq s 0) (foreach x '(1 2 3) (setq s (+ s x))) s", "6", "foreach walks the list"},
      {"(setq x 'outer) (foreach x '(1 2) x) x", "OUTER", "the loop variable gets its value back"},
      {"(progn 1 2 3)", "3", "progn gives its last value"},
      {"(and 1 2)", "T", "and gives T, not the last value"},
      {"(and 1 nil 2)", "nil", "and stops at nil"},
      {"(and)", "T", "no arguments"},
      {"(or nil 2)", "T", "or gives T"},
      {"(or nil nil)", "nil", ""},
      {"(or)", "nil", "no arguments"},
      {"(setq z 0) (or t (setq z 1)) z", "0", "or stops at the first true argument"},
      {"(quote (1 2))", "(1 2)", ""},
      {"(function car)", "CAR", "function of a name is the name"},
      {"((lambda (x y) (+ x y)) 2 3)", "5", "a lambda form in function position"},
      {"(mapcar (function (lambda (x) (* x x))) '(1 2 3))", "(1 4 9)", "function of a lambda"},
      {"(mapcar '(lambda (x) (+ x 1)) '(1 2))", "(2 3)", "a quoted lambda list is a function too"},
      {"(defun f (x) (* x 2))", "F", "defun gives the name"},
      {"(defun f (x) (* x 2)) (f 21)", "42", "and defines it"},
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
      {"(setq v 7) (defun h (/ v) (setq v 3)) (h) v", "7", "and does not touch the global"},
      {"(defun k (a / b) (setq b (* a 10)) (+ a b)) (k 2)", "22", "parameters and locals together"},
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
      {"(foo 1)", "; error: no function definition: FOO", "an undefined function, named in upper case"},
      {"(3 4)", "; error: bad function: 3", "a number in function position"},
      {"(\"s\")", "; error: bad function: \"s\"", "a string in function position, as prin1 writes it"},
      {"(setq v 3) (v)", "; error: bad function: 3", "a variable that holds no function"},
      {"(+ 1 \"a\")", "; error: bad argument type: numberp: \"a\"", "arithmetic on a string"},
      {"(+ 1 nil)", "; error: bad argument type: numberp: nil", ""},
      {"(car 5)", "; error: bad argument type: consp 5", "car of a number"},
      {"(strlen 5)", "; error: bad argument type: stringp 5", ""},
      {"(itoa 1.5)", "; error: bad argument type: fixnump: 1.5", "itoa takes an integer"},
      {"(defun f (a b) a) (f 1)", "; error: too few arguments", ""},
      {"(defun f (a b) a) (f 1 2 3)", "; error: too many arguments", ""},
      {"(cons 1)", "; error: too few arguments", "built-ins count their arguments too"},
      {"(car '(1) '(2))", "; error: too many arguments", ""},
      {"(/ 1 0)", "; error: divide by zero", ""},
      {"(/ 1.0 0)", "; error: divide by zero", "also for reals"},
      {"(setq 1 2)", "; error: bad argument type: symbolp 1", "only a symbol can be set"},
      {"(setq a)", "; error: too few arguments", "a name without a value"},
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

TEST(ErrorHandler, UserErrorGetsTheMessageWithoutPrefix) {
  LispHost lisp;
  std::string out = lisp.printed("(defun *error* (msg) (princ (strcat \"[\" msg \"]\"))) (car 1)");
  EXPECT_EQ(out, "[bad argument type: consp 1]");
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
