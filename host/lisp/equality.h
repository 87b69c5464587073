// Structural equality of values, as equal, assoc and member compare.
#pragma once

#include "lisp/value.h"

namespace zyn::lisp {

// Numbers are equal within `fuzz` (an integer and a real compare by value), strings by their
// text, lists element by element; everything else is equal when it is eq.
bool valuesEqual(const Value& a, const Value& b, double fuzz = 0.0);

}  // namespace zyn::lisp
