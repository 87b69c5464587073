// Comparison built-ins: = /= < > <= >= on numbers and strings, each argument against the next.
#include "lisp/builtin.h"

namespace zyn::lisp {

namespace {

enum class Order { Less, Equal, Greater, Unordered };

// Numbers compare by value, strings by character codes. Other values are only equal or not
// (eq); ordering them fails on the one that is not a number.
Order compare(const Value& a, const Value& b, bool orderNeeded) {
  if (a.isNumber() && b.isNumber()) {
    if (a.type() == Type::Int && b.type() == Type::Int)
      return a.asInt() < b.asInt() ? Order::Less : a.asInt() > b.asInt() ? Order::Greater : Order::Equal;
    double x = a.asNumber(), y = b.asNumber();
    return x < y ? Order::Less : x > y ? Order::Greater : x == y ? Order::Equal : Order::Unordered;
  }
  if (a.type() == Type::Str && b.type() == Type::Str) {
    int c = a.as<String>()->text.compare(b.as<String>()->text);
    return c < 0 ? Order::Less : c > 0 ? Order::Greater : Order::Equal;
  }
  if (orderNeeded) raiseBadType(messages::kNumberp, a.isNumber() || a.type() == Type::Str ? b : a);
  return a.sameAs(b) ? Order::Equal : Order::Unordered;
}

template <class Holds>
Value chain(Args& args, bool orderNeeded, Holds holds) {
  args.expect(1, static_cast<size_t>(-1));
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (!holds(compare(args[i], args[i + 1], orderNeeded))) return Value();
  return t();
}

Value equalNumbers(Args& args) {
  return chain(args, false, [](Order o) { return o == Order::Equal; });
}
Value notEqual(Args& args) {
  return chain(args, false, [](Order o) { return o != Order::Equal; });
}
Value less(Args& args) {
  return chain(args, true, [](Order o) { return o == Order::Less; });
}
Value greater(Args& args) {
  return chain(args, true, [](Order o) { return o == Order::Greater; });
}
Value lessOrEqual(Args& args) {
  return chain(args, true, [](Order o) { return o == Order::Less || o == Order::Equal; });
}
Value greaterOrEqual(Args& args) {
  return chain(args, true, [](Order o) { return o == Order::Greater || o == Order::Equal; });
}

}  // namespace

ZYN_LISP_BUILTIN(L"=", equalNumbers);
ZYN_LISP_BUILTIN(L"/=", notEqual);
ZYN_LISP_BUILTIN(L"<", less);
ZYN_LISP_BUILTIN(L">", greater);
ZYN_LISP_BUILTIN(L"<=", lessOrEqual);
ZYN_LISP_BUILTIN(L">=", greaterOrEqual);

}  // namespace zyn::lisp
