// The foundation built-ins: lists, arithmetic, comparison, predicates, strings, variables.
#include <gtest/gtest.h>

#include "lisp_test_support.h"

namespace {

using zyn::lisptest::LispHost;

TEST(ListBuiltins, Table) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(car '(1 2))", "1", ""},
      {"(cdr '(1 2))", "(2)", ""},
      {"(car nil)", "nil", "car and cdr of nil are nil"},
      {"(cdr nil)", "nil", ""},
      {"(cdr '(1 . 2))", "2", "cdr of a pair is its second half"},
      {"(cons 1 '(2))", "(1 2)", ""},
      {"(cons 1 2)", "(1 . 2)", "cons of two atoms is a dotted pair"},
      {"(cons 1 nil)", "(1)", ""},
      {"(list)", "nil", ""},
      {"(list 1 \"a\" 'b)", "(1 \"a\" B)", ""},
      {"(append '(1 2) '(3) nil '(4 5))", "(1 2 3 4 5)", "nil appends nothing"},
      {"(append)", "nil", ""},
      {"(append '(1) 2)", "; error: bad argument type: listp 2", "append takes lists only"},
      {"(length '(1 2 3))", "3", ""},
      {"(length nil)", "0", ""},
      {"(length '(1 . 2))", "; error: bad argument type: listp (1 . 2)", "a dotted pair has no length"},
      {"(nth 1 '(a b c))", "B", "nth counts from zero"},
      {"(nth 5 '(a b c))", "nil", "past the end"},
      {"(nth -1 '(a b c))", "nil", "before the start"},
      {"(assoc 2 '((1 . \"a\") (2 . \"b\")))", "(2 . \"b\")", ""},
      {"(assoc \"k\" '((\"k\" 1)))", "(\"k\" 1)", "assoc compares with equal, so strings match"},
      {"(assoc 9 '((1 . 2)))", "nil", ""},
      {"(member 'c '(a b c d))", "(C D)", "member gives the rest from the match"},
      {"(member '(1) '(0 (1) 2))", "((1) 2)", "compared with equal"},
      {"(member 5 '(1 2))", "nil", ""},
      {"(reverse '(1 2 3))", "(3 2 1)", ""},
      {"(reverse nil)", "nil", ""},
      {"(last '(1 2 3))", "3", ""},
      {"(last nil)", "nil", ""},
  });
}

TEST(FunctionBuiltins, ApplyAndMapcar) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(apply '+ '(1 2 3))", "6", "a quoted name"},
      {"(apply + '(1 2 3))", "6", "the function itself"},
      {"(apply '(lambda (a b) (- a b)) '(10 4))", "6", "a lambda list"},
      {"(defun two (a b) (list b a)) (apply 'two '(1 2))", "(2 1)", "a LISP function"},
      {"(apply 'nosuch '(1))", "; error: no function definition: NOSUCH", ""},
      {"(mapcar '+ '(1 2 3) '(10 20))", "(11 22)", "stops at the shortest list"},
      {"(mapcar 'car '((1 2) (3 4)))", "(1 3)", ""},
      {"(mapcar 'list nil)", "nil", ""},
      {"(apply 'and '(1 nil))", "nil", "a special form through apply takes the values as they are"},
  });
}

TEST(Arithmetic, IntegersAndReals) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(+ 1 2 3)", "6", ""},
      {"(+)", "0", "no argument gives 0"},
      {"(*)", "0", "also for *: AutoLISP gives 0 here"},
      {"(-)", "0", ""},
      {"(- 5)", "-5", "one argument to - negates"},
      {"(/ 8)", "8", "one argument to / is itself"},
      {"(- 10 1 2)", "7", ""},
      {"(* 2 3.0)", "6.0", "a real makes the result real"},
      {"(/ 7 2)", "3", "integer division truncates"},
      {"(/ -7 2)", "-3", "toward zero"},
      {"(/ 7 2.0)", "3.5", ""},
      {"(/ 7.0 2)", "3.5", ""},
      {"(+ 2147483647 1)", "-2147483648", "integers wrap in 32 bits"},
      {"(- -2147483648 1)", "2147483647", "both ways"},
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
      {"(= 1 1.0)", "T", "integers and reals compare by value"},
      {"(= 1 1 1)", "T", "all equal"},
      {"(= 1 1 2)", "nil", ""},
      {"(= 5)", "T", "one argument"},
      {"(=)", "; error: too few arguments", ""},
      {"(= \"a\" \"a\")", "T", "strings"},
      {"(= \"a\" \"A\")", "nil", "case matters"},
      {"(/= 1 2)", "T", ""},
      {"(/= 1 2 1)", "T", "/= compares each argument with the next only"},
      {"(/= 1 1 2)", "nil", ""},
      {"(< 1 2 3)", "T", ""},
      {"(< 1 3 2)", "nil", ""},
      {"(<= 1 1 2)", "T", ""},
      {"(> 3 2.5 -1)", "T", ""},
      {"(>= 2 2 3)", "nil", ""},
      {"(< \"abc\" \"abd\")", "T", "strings by character codes"},
      {"(< \"B\" \"a\")", "T", "upper case before lower case"},
      {"(< 1 \"a\")", "; error: bad argument type: numberp: \"a\"", "a number and a string do not compare"},
      {"(< 'a 1)", "; error: bad argument type: numberp: A", ""},
  });
}

TEST(Predicates, Table) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(not nil)", "T", ""},
      {"(not 0)", "nil", ""},
      {"(null '())", "T", ""},
      {"(eq 'a 'A)", "T", "one symbol whatever its case"},
      {"(eq 1 1)", "T", "equal integers are eq"},
      {"(eq '(1) '(1))", "nil", "two lists are two objects"},
      {"(setq l '(1)) (eq l l)", "T", "one list is eq to itself"},
      {"(equal '(1 (2 \"x\")) '(1 (2 \"x\")))", "T", "equal compares structure"},
      {"(equal 1.0 1.05 0.1)", "T", "within the fuzz"},
      {"(equal 1.0 1.2 0.1)", "nil", "outside it"},
      {"(equal '(1.0 2.0) '(1.01 2.0) 0.1)", "T", "the fuzz applies inside lists"},
      {"(equal \"a\" \"A\")", "nil", ""},
      {"(type 1)", "INT", ""},
      {"(type 1.0)", "REAL", ""},
      {"(type \"\")", "STR", ""},
      {"(type 'a)", "SYM", ""},
      {"(type '(1))", "LIST", ""},
      {"(type car)", "SUBR", ""},
      {"(type (lambda () 1))", "USUBR", ""},
      {"(type nil)", "nil", "nil has no type"},
  });
}

TEST(StringBuiltins, Table) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(strcat \"ab\" \"\" \"cd\")", "\"abcd\"", ""},
      {"(strcat)", "\"\"", ""},
      {"(strcat \"a\" 1)", "; error: bad argument type: stringp 1", ""},
      {"(strlen \"hello\")", "5", ""},
      {"(strlen \"ab\" \"cde\")", "5", "strlen adds up all its arguments"},
      {"(strlen)", "0", ""},
      {"(strlen \"中文字\")", "3", "characters, not bytes"},
      {"(strlen \"\xF0\x9F\x98\x80\")", "2", "a character above U+FFFF counts two UTF-16 units"},
      {"(substr \"abcdef\" 2 3)", "\"bcd\"", "positions count from 1"},
      {"(substr \"abcdef\" 4)", "\"def\"", "without a length, to the end"},
      {"(substr \"abc\" 2 10)", "\"bc\"", "a length past the end stops at the end"},
      {"(substr \"abc\" 5)", "\"\"", "a start past the end gives the empty string"},
      {"(substr \"中文字\" 2 1)", "\"文\"", ""},
      {"(itoa 42)", "\"42\"", ""},
      {"(itoa -7)", "\"-7\"", ""},
      {"(rtos 3.14159 2 2)", "\"3.14\"", "decimal mode with two places"},
  });
}

TEST(VariableBuiltins, GetvarAndSetvar) {
  LispHost lisp;
  zyn::lisptest::expectCases(lisp, {
      {"(setvar \"osmode\" 33)", "33", "setvar gives the value it set"},
      {"(getvar \"OSMODE\")", "33", "and getvar reads it, names in any case"},
      {"(getvar \"nosuchvariable\")", "nil", "an unknown variable reads as nil"},
      {"(type (getvar \"clayer\"))", "STR", "a string variable"},
  });
  EXPECT_NE(lisp.eval("(setvar \"nosuchvariable\" 1)").find("; error: "), std::string::npos)
      << "setting an unknown variable fails the expression";
}

}  // namespace
