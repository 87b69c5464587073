// The printer: values as AutoLISP's princ and prin1 write them.
#pragma once

#include <string>

#include "lisp/value.h"

namespace zyn::lisp {

// A real as AutoLISP prints it with `digits` significant digits (0: the shortest text that
// reads back as the same double).
std::wstring formatReal(double value, int digits);

// Appends the printed value. `quoted` is prin1's way: strings in quotes with escapes.
void printValue(std::wstring& out, const Value& v, bool quoted, int digits);

// The digits of the interpreter evaluating now on this thread (6 when none is): error texts
// print values too, far from any interpreter.
int currentDigits();
class PrintDigitsScope {
 public:
  explicit PrintDigitsScope(int digits);
  ~PrintDigitsScope();
  PrintDigitsScope(const PrintDigitsScope&) = delete;
  PrintDigitsScope& operator=(const PrintDigitsScope&) = delete;

 private:
  int outer_;
};

}  // namespace zyn::lisp
