// Structural equality with an optional numeric tolerance.
#include "lisp/equality.h"

#include <cmath>

#include "lisp/stack_guard.h"

namespace zyn::lisp {

bool valuesEqual(const Value& a, const Value& b, double fuzz) {
  if (a.isNumber() && b.isNumber()) {
    if (a.type() == Type::Int && b.type() == Type::Int && fuzz == 0.0) return a.asInt() == b.asInt();
    return std::fabs(a.asNumber() - b.asNumber()) <= fuzz;
  }
  if (a.type() != b.type()) return false;
  if (a.type() == Type::Str) return a.as<String>()->text == b.as<String>()->text;
  if (a.type() != Type::List || a.sameAs(b)) return a.sameAs(b);  // one list is equal to itself
  NestingGuard nesting;
  const Value* x = &a;
  const Value* y = &b;
  for (; x->isCons() && y->isCons(); x = &cdr(*x), y = &cdr(*y))
    if (!valuesEqual(car(*x), car(*y), fuzz)) return false;
  return valuesEqual(*x, *y, fuzz);
}

}  // namespace zyn::lisp
