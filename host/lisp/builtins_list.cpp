// List built-ins: car cdr cons list append length nth assoc member reverse last.
#include "lisp/builtin.h"
#include "lisp/equality.h"

namespace zyn::lisp {

namespace {

// car and cdr of nil are nil; of anything else but a list, consp fails.
const Value& pairArg(Args& args) {
  args.expect(1);
  const Value& v = args[0];
  if (!v.isList()) raiseBadType(messages::kConsp, v);
  return v;
}


Value carOf(Args& args) {
  const Value& v = pairArg(args);
  return v.isNil() ? Value() : car(v);
}

Value cdrOf(Args& args) {
  const Value& v = pairArg(args);
  return v.isNil() ? Value() : cdr(v);
}

Value consOf(Args& args) {
  args.expect(2);
  return cons(args[0], args[1]);
}

Value listOf(Args& args) {
  Value list;
  for (size_t i = args.size(); i-- > 0;) list = cons(args[i], std::move(list));
  return list;
}

Value appendOf(Args& args) {
  if (args.size() == 0) return Value();
  for (size_t i = 0; i < args.size(); ++i) properList(args, i);
  // The last list is shared, the others are copied in front of it.
  ListBuilder out;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    for (const Value* p = &args[i]; p->isCons(); p = &cdr(*p)) out.add(car(*p));
  out.setTail(args[args.size() - 1]);
  return out.take();
}

Value lengthOf(Args& args) {
  args.expect(1);
  return Value::integer(static_cast<int32_t>(listLength(properList(args, 0))));
}

Value nthOf(Args& args) {
  args.expect(2);
  int32_t n = args.integer(0);
  const Value* p = &args.list(1);
  if (n < 0) return Value();
  for (; n > 0 && p->isCons(); --n) p = &cdr(*p);
  return p->isCons() ? car(*p) : Value();
}

Value assocOf(Args& args) {
  args.expect(2);
  for (const Value* p = &args.list(1); p->isCons(); p = &cdr(*p)) {
    const Value& entry = car(*p);
    if (entry.isCons() && valuesEqual(car(entry), args[0])) return entry;
  }
  return Value();
}

Value memberOf(Args& args) {
  args.expect(2);
  for (const Value* p = &args.list(1); p->isCons(); p = &cdr(*p))
    if (valuesEqual(car(*p), args[0])) return *p;
  return Value();
}

Value reverseOf(Args& args) {
  args.expect(1);
  Value out;
  for (const Value* p = &properList(args, 0); p->isCons(); p = &cdr(*p)) out = cons(car(*p), std::move(out));
  return out;
}

Value lastOf(Args& args) {
  args.expect(1);
  const Value* p = &args.list(0);
  if (p->isNil()) return Value();
  while (cdr(*p).isCons()) p = &cdr(*p);
  return car(*p);
}

}  // namespace

ZYN_LISP_BUILTIN(L"car", carOf);
ZYN_LISP_BUILTIN(L"cdr", cdrOf);
ZYN_LISP_BUILTIN(L"cons", consOf);
ZYN_LISP_BUILTIN(L"list", listOf);
ZYN_LISP_BUILTIN(L"append", appendOf);
ZYN_LISP_BUILTIN(L"length", lengthOf);
ZYN_LISP_BUILTIN(L"nth", nthOf);
ZYN_LISP_BUILTIN(L"assoc", assocOf);
ZYN_LISP_BUILTIN(L"member", memberOf);
ZYN_LISP_BUILTIN(L"reverse", reverseOf);
ZYN_LISP_BUILTIN(L"last", lastOf);

}  // namespace zyn::lisp
