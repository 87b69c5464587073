// Arithmetic built-ins: + - * / on 32-bit integers that wrap as AutoLISP's do, and reals.
#include <cstdint>

#include "lisp/builtin.h"

namespace zyn::lisp {

namespace {

// Integer arithmetic in 32 bits with two's-complement wrap-around (done in unsigned to keep
// C++ free of overflow).
int32_t wrap(uint32_t u) { return static_cast<int32_t>(u); }
int32_t addWrap(int32_t a, int32_t b) { return wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t subWrap(int32_t a, int32_t b) { return wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t mulWrap(int32_t a, int32_t b) { return wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

enum class Op { Add, Sub, Mul, Div };

const Value& numberArg(Args& args, size_t i) {
  const Value& v = args[i];
  if (!v.isNumber()) raiseBadType(messages::kNumberp, v);
  return v;
}

Value combine(Op op, const Value& a, const Value& b) {
  if (a.type() == Type::Int && b.type() == Type::Int) {
    int32_t x = a.asInt(), y = b.asInt();
    switch (op) {
      case Op::Add: return Value::integer(addWrap(x, y));
      case Op::Sub: return Value::integer(subWrap(x, y));
      case Op::Mul: return Value::integer(mulWrap(x, y));
      case Op::Div:
        if (y == 0) raise(std::wstring(messages::kDivideByZero));
        if (y == -1) return Value::integer(subWrap(0, x));  // INT32_MIN / -1 wraps to itself
        return Value::integer(x / y);                      // truncates toward zero
    }
  }
  double x = a.asNumber(), y = b.asNumber();
  switch (op) {
    case Op::Add: return Value::real(x + y);
    case Op::Sub: return Value::real(x - y);
    case Op::Mul: return Value::real(x * y);
    case Op::Div:
      if (y == 0.0) raise(std::wstring(messages::kDivideByZero));
      return Value::real(x / y);
  }
  return Value();
}

// With no argument every operator gives 0; with one, + * / give it back and - negates it.
Value fold(Args& args, Op op) {
  if (args.size() == 0) return Value::integer(0);
  Value acc = numberArg(args, 0);
  if (args.size() == 1) return op == Op::Sub ? combine(Op::Sub, Value::integer(0), acc) : acc;
  for (size_t i = 1; i < args.size(); ++i) acc = combine(op, acc, numberArg(args, i));
  return acc;
}

Value plus(Args& args) { return fold(args, Op::Add); }
Value minus(Args& args) { return fold(args, Op::Sub); }
Value times(Args& args) { return fold(args, Op::Mul); }
Value divide(Args& args) { return fold(args, Op::Div); }

}  // namespace

ZYN_LISP_BUILTIN(L"+", plus);
ZYN_LISP_BUILTIN(L"-", minus);
ZYN_LISP_BUILTIN(L"*", times);
ZYN_LISP_BUILTIN(L"/", divide);

}  // namespace zyn::lisp
