// The foundation built-ins: lists, arithmetic, comparison, predicates, strings, variables.
#include <gtest/gtest.h>

#include "lisp_test_support.h"

namespace {

using zyn::lisptest::LispHost;

TEST(ListBuiltins, Table) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(cdr nil)", "nil", ""},
      {"(cons 1 nil)", "(1)", ""},
      {"(list)", "nil", ""},
      {"(append '(1 2) '(3) nil '(4 5))", "(1 2 3 4 5)", "nil appends nothing"},
      {"(append '(1) 2)", "; error: bad argument type: listp 2", "append takes lists only"},
      {"(length '(1 . 2))", "; error: bad argument type: listp (1 . 2)", "a dotted pair has no length"},
      {"(nth -1 '(a b c))", "nil", "before the start"},
      {"(member '(1) '(0 (1) 2))", "((1) 2)", "compared with equal"},
      {"(reverse nil)", "nil", ""},
      {"(last nil)", "nil", ""},
  });
}

TEST(FunctionBuiltins, ApplyAndMapcar) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(apply + '(1 2 3))", "6", "the function itself"},
      {"(apply '(lambda (a b) (- a b)) '(10 4))", "6", "a lambda list"},
      {"(defun two (a b) (list b a)) (apply 'two '(1 2))", "(2 1)", "a LISP function"},
      {"(apply 'nosuch '(1))", "; error: no function definition: NOSUCH", ""},
      {"(mapcar 'list nil)", "nil", ""},
      {"(apply 'and '(1 nil))", "nil", "a special form through apply takes the values as they are"},
  });
}

TEST(Arithmetic, IntegersAndReals) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(+)", "0", "no argument gives 0"},
      {"(*)", "0", "also for *: AutoLISP gives 0 here"},
      {"(-)", "0", ""},
      {"(/ 8)", "8", "one argument to / is itself"},
      {"(/ 7.0 2)", "3.5", "a real dividend makes the quotient real"},
      {"(- -2147483648 1)", "2147483647", "integers wrap in 32 bits downwards too"},
      {"(* 65536 65536)", "0", "2^32 wraps to zero"},
      {"(* 46341 46341)", "-2147479015", "2147488281 - 2^32"},
      {"(/ -2147483648 -1)", "-2147483648", "the one quotient that overflows wraps too"},
      {"(- -2147483648)", "-2147483648", "so does its negation"},
      {"(+ 2147483647 1 0.5)", "-2.14748e+009", "left to right: the integers wrap before the real comes"},
      {"(+ 0.1 0.2)", "0.3", "printed with six digits"},
  });
}

TEST(Comparison, NumbersAndStrings) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(= 5)", "T", "one argument"},
      {"(=)", "; error: too few arguments", ""},
      {"(= \"a\" \"A\")", "nil", "case matters"},
      {"(/= 1 2 1)", "T", "/= compares each argument with the next only"},
      {"(< 1 3 2)", "nil", ""},
      {"(> 3 2.5 -1)", "T", ""},
      {"(< \"abc\" \"abd\")", "T", "strings by character codes"},
      {"(< \"B\" \"a\")", "T", "upper case before lower case"},
      {"(< 1 \"a\")", "; error: bad argument type: numberp: \"a\"", "a number and a string do not compare"},
  });
}

TEST(Predicates, Table) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(eq 'a 'A)", "T", "one symbol whatever its case"},
      {"(eq 1 1)", "T", "equal integers are eq"},
      {"(equal 1.0 1.2 0.1)", "nil", "outside the fuzz"},
      {"(equal \"a\" \"A\")", "nil", ""},
  });
}

TEST(StringBuiltins, Table) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(strlen \"\xF0\x9F\x98\x80\")", "2", "a character above U+FFFF counts two UTF-16 units"},
      {"(substr \"abc\" 2 10)", "\"bc\"", "a length past the end stops at the end"},
      {"(substr \"abc\" 5)", "\"\"", "a start past the end gives the empty string"},
  });
}

TEST(VariableBuiltins, GetvarAndSetvar) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(type (getvar \"clayer\"))", "STR", "a string variable"},
  });
  EXPECT_NE(lisp.eval("(setvar \"nosuchvariable\" 1)").find("; error: "), std::string::npos)
      << "setting an unknown variable fails the expression";
}

}  // namespace
