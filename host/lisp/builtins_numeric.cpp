// Number built-ins beyond the four operators: rem 1+ 1- abs min max gcd, the real functions,
// fix float, the bitwise family, and the number predicates; and the constant PI.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "lisp/builtin.h"

namespace zyn::lisp {

namespace {

// 32-bit integer results wrap as AutoLISP's do; the arithmetic runs in unsigned to stay defined.
int32_t wrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

const Value& numberArg(const Args& args, size_t i) {
  const Value& v = args[i];
  if (!v.isNumber()) raiseBadType(messages::kNumberp, v);
  return v;
}

[[noreturn]] void raiseUndefinedFor(const Value& v) {
  raise(L"function undefined for argument: " + prin1Text(v));
}

// (rem a b c ...) is ((a rem b) rem c) ...; the remainder takes the sign of the dividend.
Value remOf(Args& args) {
  if (args.size() == 0) return Value::integer(0);
  Value acc = numberArg(args, 0);
  for (size_t i = 1; i < args.size(); ++i) {
    const Value& d = numberArg(args, i);
    if (acc.type() == Type::Int && d.type() == Type::Int) {
      if (d.asInt() == 0) raise(std::wstring(messages::kDivideByZero));
      if (d.asInt() == -1) {
        acc = Value::integer(0);  // INT32_MIN rem -1 would trap in C++
        continue;
      }
      acc = Value::integer(acc.asInt() % d.asInt());
      continue;
    }
    if (d.asNumber() == 0.0) raise(std::wstring(messages::kDivideByZero));
    acc = Value::real(std::fmod(acc.asNumber(), d.asNumber()));
  }
  return acc;
}

Value step(Args& args, int32_t by) {
  args.expect(1);
  const Value& v = numberArg(args, 0);
  if (v.type() == Type::Int) return Value::integer(wrapAdd(v.asInt(), by));
  return Value::real(v.asReal() + by);
}
Value onePlus(Args& args) { return step(args, 1); }
Value oneMinus(Args& args) { return step(args, -1); }

Value absOf(Args& args) {
  args.expect(1);
  const Value& v = numberArg(args, 0);
  if (v.type() == Type::Int) return Value::integer(v.asInt() < 0 ? wrapAdd(~v.asInt(), 1) : v.asInt());
  return Value::real(std::fabs(v.asReal()));
}

// The result is a real when any argument is a real.
Value extreme(Args& args, bool wantMax) {
  if (args.size() == 0) return Value::integer(0);
  bool anyReal = false;
  size_t best = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const Value& v = numberArg(args, i);
    anyReal = anyReal || v.type() == Type::Real;
    double x = v.asNumber(), b = args[best].asNumber();
    if (wantMax ? x > b : x < b) best = i;
  }
  if (anyReal) return Value::real(args[best].asNumber());
  return args[best];
}
Value maxOf(Args& args) { return extreme(args, true); }
Value minOf(Args& args) { return extreme(args, false); }

// Both numbers must be positive integers.
Value gcdOf(Args& args) {
  args.expect(2);
  int32_t a = args.integer(0), b = args.integer(1);
  if (a <= 0) raiseBadValue(L"positive", args[0]);
  if (b <= 0) raiseBadValue(L"positive", args[1]);
  while (b != 0) {
    int32_t r = a % b;
    a = b;
    b = r;
  }
  return Value::integer(a);
}

Value sqrtOf(Args& args) {
  args.expect(1);
  double x = args.number(0);
  if (x < 0) raiseUndefinedFor(args[0]);
  return Value::real(std::sqrt(x));
}

Value sinOf(Args& args) {
  args.expect(1);
  return Value::real(std::sin(args.number(0)));
}

Value cosOf(Args& args) {
  args.expect(1);
  return Value::real(std::cos(args.number(0)));
}

// (atan y) or (atan y x): the angle of the point (x, y), in -pi..pi.
Value atanOf(Args& args) {
  args.expect(1, 2);
  double y = args.number(0);
  if (!args.has(1)) return Value::real(std::atan(y));
  return Value::real(std::atan2(y, args.number(1)));
}

Value expOf(Args& args) {
  args.expect(1);
  return Value::real(std::exp(args.number(0)));
}

// Two integers give an integer (a negative power truncates toward zero); otherwise a real.
Value exptOf(Args& args) {
  args.expect(2);
  const Value& base = numberArg(args, 0);
  const Value& power = numberArg(args, 1);
  if (base.type() == Type::Int && power.type() == Type::Int) {
    int32_t b = base.asInt(), p = power.asInt();
    if (p < 0) {
      if (b == 0) raise(std::wstring(messages::kDivideByZero));
      if (b == 1) return Value::integer(1);
      if (b == -1) return Value::integer(p % 2 == 0 ? 1 : -1);
      return Value::integer(0);
    }
    uint32_t result = 1, factor = static_cast<uint32_t>(b);
    for (uint32_t e = static_cast<uint32_t>(p); e != 0; e >>= 1) {
      if (e & 1) result *= factor;
      factor *= factor;
    }
    return Value::integer(static_cast<int32_t>(result));
  }
  double r = std::pow(base.asNumber(), power.asNumber());
  if (std::isnan(r)) raiseUndefinedFor(base);
  return Value::real(r);
}

Value logOf(Args& args) {
  args.expect(1);
  double x = args.number(0);
  if (x <= 0) raiseUndefinedFor(args[0]);
  return Value::real(std::log(x));
}

// A real beyond the 32-bit range stays a real, truncated.
Value fixOf(Args& args) {
  args.expect(1);
  const Value& v = numberArg(args, 0);
  if (v.type() == Type::Int) return v;
  double t = std::trunc(v.asReal());
  if (t >= -2147483648.0 && t <= 2147483647.0) return Value::integer(static_cast<int32_t>(t));
  return Value::real(t);
}

Value floatOf(Args& args) {
  args.expect(1);
  return Value::real(args.number(0));
}

// The operator's bits give the result bit for each pair of argument bits: 8 for (0,0), 4 for
// (0,1), 2 for (1,0) and 1 for (1,1); so 1 is AND, 6 XOR, 7 OR and 8 NOR.
Value booleOf(Args& args) {
  args.expect(1, static_cast<size_t>(-1));
  int32_t op = args.integer(0);
  if (args.size() == 1) return Value::integer(0);
  uint32_t acc = static_cast<uint32_t>(args.integer(1));
  for (size_t i = 2; i < args.size(); ++i) {
    uint32_t b = static_cast<uint32_t>(args.integer(i));
    uint32_t r = 0;
    if (op & 8) r |= ~acc & ~b;
    if (op & 4) r |= ~acc & b;
    if (op & 2) r |= acc & ~b;
    if (op & 1) r |= acc & b;
    acc = r;
  }
  return Value::integer(static_cast<int32_t>(acc));
}

Value logandOf(Args& args) {
  if (args.size() == 0) return Value::integer(0);
  int32_t acc = args.integer(0);
  for (size_t i = 1; i < args.size(); ++i) acc &= args.integer(i);
  return Value::integer(acc);
}

Value logiorOf(Args& args) {
  int32_t acc = 0;
  for (size_t i = 0; i < args.size(); ++i) acc |= args.integer(i);
  return Value::integer(acc);
}

// A logical shift of the 32 bits: left for a positive count, right for a negative one; bits
// shifted out are lost and zeros come in.
Value lshOf(Args& args) {
  args.expect(0, 2);
  if (args.size() == 0) return Value::integer(0);
  auto bits = static_cast<uint32_t>(args.integer(0));
  int32_t count = args.has(1) ? args.integer(1) : 0;
  if (count >= 32 || count <= -32) return Value::integer(0);
  bits = count >= 0 ? bits << count : bits >> -count;
  return Value::integer(static_cast<int32_t>(bits));
}

Value bitNotOf(Args& args) {
  args.expect(1);
  return Value::integer(~args.integer(0));
}

Value minuspOf(Args& args) {
  args.expect(1);
  return truth(numberArg(args, 0).asNumber() < 0);
}

Value zeropOf(Args& args) {
  args.expect(1);
  return truth(numberArg(args, 0).asNumber() == 0);
}

Value numberpOf(Args& args) {
  args.expect(1);
  return truth(args[0].isNumber());
}

Value makePi(Interp&) { return Value::real(std::numbers::pi); }

}  // namespace

ZYN_LISP_BUILTIN(L"rem", remOf);
ZYN_LISP_BUILTIN(L"1+", onePlus);
ZYN_LISP_BUILTIN(L"1-", oneMinus);
ZYN_LISP_BUILTIN(L"abs", absOf);
ZYN_LISP_BUILTIN(L"max", maxOf);
ZYN_LISP_BUILTIN(L"min", minOf);
ZYN_LISP_BUILTIN(L"gcd", gcdOf);
ZYN_LISP_BUILTIN(L"sqrt", sqrtOf);
ZYN_LISP_BUILTIN(L"sin", sinOf);
ZYN_LISP_BUILTIN(L"cos", cosOf);
ZYN_LISP_BUILTIN(L"atan", atanOf);
ZYN_LISP_BUILTIN(L"exp", expOf);
ZYN_LISP_BUILTIN(L"expt", exptOf);
ZYN_LISP_BUILTIN(L"log", logOf);
ZYN_LISP_BUILTIN(L"fix", fixOf);
ZYN_LISP_BUILTIN(L"float", floatOf);
ZYN_LISP_BUILTIN(L"boole", booleOf);
ZYN_LISP_BUILTIN(L"logand", logandOf);
ZYN_LISP_BUILTIN(L"logior", logiorOf);
ZYN_LISP_BUILTIN(L"lsh", lshOf);
ZYN_LISP_BUILTIN(L"~", bitNotOf);
ZYN_LISP_BUILTIN(L"minusp", minuspOf);
ZYN_LISP_BUILTIN(L"zerop", zeropOf);
ZYN_LISP_BUILTIN(L"numberp", numberpOf);
ZYN_LISP_GLOBAL(L"pi", makePi);

}  // namespace zyn::lisp
