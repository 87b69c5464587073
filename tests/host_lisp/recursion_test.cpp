// Runaway recursion and very deep or long data: AutoLISP's error, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "lisp_test_support.h"

namespace {

using zyn::lisptest::LispHost;

const char kStackLimit[] = "; error: Hard error occurred *** internal stack limit reached (simulated)";

TEST(Recursion, RunawayRecursionGivesTheStackLimitError) {
  LispHost lisp;
  // A function that calls itself and nothing else: tests/scenarios/lisp_core.cases.
  EXPECT_EQ(lisp.eval("(defun g (x) (+ 1 (g x))) (g 1)"), kStackLimit) << "with work pending on the way back";
  EXPECT_EQ(lisp.eval("(+ 1 2)"), "3") << "the interpreter is usable afterwards";
}

TEST(Recursion, ErrorHandlerRunsAtTheLimit) {
  LispHost lisp;
  std::string out = lisp.printed("(defun *error* (m) (princ m)) (defun f (x) (f x)) (f 1)");
  EXPECT_EQ(out, "Hard error occurred *** internal stack limit reached (simulated)");
}

TEST(Recursion, DeepButFiniteRecursionWorks) {
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(defun down (n) (if (= n 0) 0 (+ 1 (down (- n 1))))) (down 10000)"), "10000");
}

TEST(Recursion, EvalOfADeeplyNestedFormIsStopped) {
  // Nesting in the source itself: each level is a compound form being evaluated.
  LispHost lisp;
  std::string source;
  for (int i = 0; i < 200000; ++i) source += "(progn ";
  source += "1";
  for (int i = 0; i < 200000; ++i) source += ")";
  std::string result = lisp.eval(source);
  EXPECT_EQ(result, kStackLimit);
}

TEST(Recursion, UnclosedDeepInputIsMalformed) {
  LispHost lisp;
  std::string result = lisp.eval(std::string(300000, '('));
  EXPECT_TRUE(result == kStackLimit || result == "; error: malformed list on input") << result;
}

TEST(LongData, LongListsAreBuiltPrintedAndFreed) {
  // Lists are walked and freed along their cdr without recursion.
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(setq l nil) (repeat 1000000 (setq l (cons 1 l))) (length l)"), "1000000");
  EXPECT_EQ(lisp.eval("(setq l nil) (length l)"), "0");
  // A list of points: its elements die with it, many times more than a stretch of its spine.
  EXPECT_EQ(lisp.eval("(repeat 300000 (setq l (cons (list 1.0 2.0) l))) (setq p (nth 150000 l)) (length l)"), "300000");
  EXPECT_EQ(lisp.eval("(setq l nil) p"), "(1.0 2.0)") << "the point held elsewhere stays";
}

// Freeing a list frees the element lists that die with it and no other: an element held
// elsewhere, at any depth, stays as it was.
TEST(LongData, FreeingAListSparesTheElementsHeldElsewhere) {
  LispHost lisp;
  EXPECT_EQ(lisp.eval("(setq p (list 1.0 2.0) q (list 3 4) l (list p (list q (list 5 q)) p \"s\" (cons 6 q)))"),
            "((1.0 2.0) ((3 4) (5 (3 4))) (1.0 2.0) \"s\" (6 3 4))");
  EXPECT_EQ(lisp.eval("(setq l nil) (list p q)"), "((1.0 2.0) (3 4))")
      << "a point held by a symbol, and a list held as an element, as a nested element and as a tail";
  EXPECT_EQ(lisp.eval("(setq l (list (list (list p)) (list q)) l2 (car l) l nil) l2"), "(((1.0 2.0)))")
      << "an element list held elsewhere keeps its own elements";
}

TEST(LongData, DeeplyNestedDataIsFreedAndItsPrintingStopped) {
  LispHost lisp;
  // A list nested 1,000,000 deep in its car (built inside progn, whose value is not printed).
  EXPECT_EQ(lisp.eval("(progn (setq d nil) (repeat 1000000 (setq d (list d))) (length d))"), "1");
  EXPECT_EQ(lisp.eval("d"), kStackLimit) << "printing it runs out of room and says so";
  EXPECT_EQ(lisp.eval("(equal d d)"), "T") << "comparing one object with itself needs no descent";
  EXPECT_EQ(lisp.eval("(setq d nil)"), "nil") << "freeing it does not recurse";
}

}  // namespace
