// List built-ins that search, filter, replace and sort: subst vl-remove vl-position
// vl-remove-if vl-remove-if-not vl-member-if vl-sort acad_strlsort, and listp atom vl-consp.
#include <algorithm>
#include <vector>

#include "lisp/builtin.h"
#include "lisp/equality.h"
#include "lisp/letter_case.h"

namespace zyn::lisp {

namespace {


bool holds(Args& args, const Value& fn, const Value& item) {
  return !callFunction(args.interp(), fn, std::span<const Value>(&item, 1)).isNil();
}

// Every top-level element equal to the old item is replaced by the new one.
Value substOf(Args& args) {
  args.expect(3);
  ListBuilder out;
  for (const Value* p = &properList(args, 2); p->isCons(); p = &cdr(*p))
    out.add(valuesEqual(car(*p), args[1]) ? args[0] : car(*p));
  return out.take();
}

Value vlRemoveOf(Args& args) {
  args.expect(2);
  ListBuilder out;
  for (const Value* p = &properList(args, 1); p->isCons(); p = &cdr(*p))
    if (!valuesEqual(car(*p), args[0])) out.add(car(*p));
  return out.take();
}

// The index (from 0) of the first element equal to the item.
Value vlPositionOf(Args& args) {
  args.expect(2);
  int32_t i = 0;
  for (const Value* p = &properList(args, 1); p->isCons(); p = &cdr(*p), ++i)
    if (valuesEqual(car(*p), args[0])) return Value::integer(i);
  return Value();
}

Value filter(Args& args, bool keepWhen) {
  args.expect(2);
  Value fn = args[0];
  ListBuilder out;
  for (const Value& item : listItems(properList(args, 1)))
    if (holds(args, fn, item) == keepWhen) out.add(item);
  return out.take();
}
Value vlRemoveIfOf(Args& args) { return filter(args, false); }
Value vlRemoveIfNotOf(Args& args) { return filter(args, true); }

// The rest of the list from the first element the predicate holds for.
Value vlMemberIfOf(Args& args) {
  args.expect(2);
  Value fn = args[0];
  Value list = properList(args, 1);
  for (const Value* p = &list; p->isCons(); p = &cdr(*p))
    if (holds(args, fn, car(*p))) return *p;
  return Value();
}

// A stable sort by the predicate. Elements that are eq to their neighbour in the sorted order
// (the same integer or symbol) are kept once, as the documented (vl-sort '(3 2 1 3) '<) gives
// (1 2 3).
Value vlSortOf(Args& args) {
  args.expect(2);
  Value fn = args[1];
  std::vector<Value> v = listItems(properList(args, 0));
  Interp& interp = args.interp();
  std::stable_sort(v.begin(), v.end(), [&](const Value& a, const Value& b) {
    Value pair[2] = {a, b};
    return !callFunction(interp, fn, pair).isNil();
  });
  ListBuilder out;
  for (size_t i = 0; i < v.size(); ++i) {
    bool immediate = v[i].type() == Type::Int || v[i].type() == Type::Sym;
    if (i > 0 && immediate && v[i].sameAs(v[i - 1])) continue;
    out.add(v[i]);
  }
  return out.take();
}

// Alphabetical, letter case ignored (ties in character order); nil for anything but a list of
// strings.
Value acadStrlsortOf(Args& args) {
  args.expect(1);
  const Value& list = args[0];
  if (!list.isList() || listLength(list) < 0) return Value();
  std::vector<Value> v = listItems(list);
  for (const Value& s : v)
    if (s.type() != Type::Str) return Value();
  std::stable_sort(v.begin(), v.end(), [&](const Value& a, const Value& b) {
    const std::wstring& x = a.as<String>()->text;
    const std::wstring& y = b.as<String>()->text;
    int c = toLower(x).compare(toLower(y));
    return c != 0 ? c < 0 : x < y;
  });
  ListBuilder out;
  for (Value& s : v) out.add(std::move(s));
  return out.take();
}

Value listpOf(Args& args) {
  args.expect(1);
  return truth(args[0].isList());
}

Value atomOf(Args& args) {
  args.expect(1);
  return truth(!args[0].isCons());
}

Value vlConspOf(Args& args) {
  args.expect(1);
  return truth(args[0].isCons());
}

}  // namespace

ZYN_LISP_BUILTIN(L"subst", substOf);
ZYN_LISP_BUILTIN(L"vl-remove", vlRemoveOf);
ZYN_LISP_BUILTIN(L"vl-position", vlPositionOf);
ZYN_LISP_BUILTIN(L"vl-remove-if", vlRemoveIfOf);
ZYN_LISP_BUILTIN(L"vl-remove-if-not", vlRemoveIfNotOf);
ZYN_LISP_BUILTIN(L"vl-member-if", vlMemberIfOf);
ZYN_LISP_BUILTIN(L"vl-sort", vlSortOf);
ZYN_LISP_BUILTIN(L"acad_strlsort", acadStrlsortOf);
ZYN_LISP_BUILTIN(L"listp", listpOf);
ZYN_LISP_BUILTIN(L"atom", atomOf);
ZYN_LISP_BUILTIN(L"vl-consp", vlConspOf);

}  // namespace zyn::lisp
