// List built-ins of the vl- family that walk lists with a predicate or build and measure them:
// vl-some vl-every vl-sort-i vl-member-if-not vl-list* vl-list-length.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "lisp/builtin.h"

namespace zyn::lisp {

namespace {


// The lists after the predicate, each as a vector; the walk stops at the shortest.
std::vector<std::vector<Value>> listArguments(const Args& args) {
  std::vector<std::vector<Value>> lists;
  for (size_t i = 1; i < args.size(); ++i) lists.push_back(listItems(properList(args, i)));
  return lists;
}

size_t shortest(const std::vector<std::vector<Value>>& lists) {
  size_t n = lists.empty() ? 0 : lists[0].size();
  for (const auto& l : lists) n = std::min(n, l.size());
  return n;
}

// The predicate applied to the k-th element of every list.
Value applyAt(Args& args, const Value& fn, const std::vector<std::vector<Value>>& lists, size_t k) {
  std::vector<Value> row;
  row.reserve(lists.size());
  for (const auto& l : lists) row.push_back(l[k]);
  return callFunction(args.interp(), fn, row);
}

// The first non-nil value of the predicate, which is what vl-some returns.
Value vlSomeOf(Args& args) {
  args.expect(2, SIZE_MAX);
  Value fn = args[0];
  auto lists = listArguments(args);
  for (size_t k = 0, n = shortest(lists); k < n; ++k) {
    Value v = applyAt(args, fn, lists, k);
    if (!v.isNil()) return v;
  }
  return Value();
}

Value vlEveryOf(Args& args) {
  args.expect(2, SIZE_MAX);
  Value fn = args[0];
  auto lists = listArguments(args);
  for (size_t k = 0, n = shortest(lists); k < n; ++k)
    if (applyAt(args, fn, lists, k).isNil()) return Value();
  return truth(true);
}

// The indexes of the elements in sorted order. Elements the comparison does not order come
// later index first, as (vl-sort-i '(3 2 1 3) '<) gives (2 1 3 0): a stable sort of the
// indexes taken from the end.
Value vlSortIOf(Args& args) {
  args.expect(2);
  Value fn = args[1];
  std::vector<Value> v = listItems(properList(args, 0));
  std::vector<int32_t> order(v.size());
  std::iota(order.rbegin(), order.rend(), 0);
  Interp& interp = args.interp();
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    Value pair[2] = {v[static_cast<size_t>(a)], v[static_cast<size_t>(b)]};
    return !callFunction(interp, fn, pair).isNil();
  });
  ListBuilder out;
  for (int32_t i : order) out.add(Value::integer(i));
  return out.take();
}

// The rest of the list from the first element the predicate fails for.
Value vlMemberIfNotOf(Args& args) {
  args.expect(2);
  Value fn = args[0];
  Value list = properList(args, 1);
  for (const Value* p = &list; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (callFunction(args.interp(), fn, std::span<const Value>(&item, 1)).isNil()) return *p;
  }
  return Value();
}

// Like list, but the last argument is the tail: (vl-list* 1 2 3) is (1 2 . 3).
Value vlListStarOf(Args& args) {
  args.expect(1, SIZE_MAX);
  Value list = args[args.size() - 1];
  for (size_t i = args.size() - 1; i-- > 0;) list = cons(args[i], std::move(list));
  return list;
}

// nil for a dotted list, which has no length.
Value vlListLengthOf(Args& args) {
  args.expect(1);
  long n = listLength(args.list(0));
  return n < 0 ? Value() : Value::integer(static_cast<int32_t>(n));
}

}  // namespace

ZYN_LISP_BUILTIN(L"vl-some", vlSomeOf);
ZYN_LISP_BUILTIN(L"vl-every", vlEveryOf);
ZYN_LISP_BUILTIN(L"vl-sort-i", vlSortIOf);
ZYN_LISP_BUILTIN(L"vl-member-if-not", vlMemberIfNotOf);
ZYN_LISP_BUILTIN(L"vl-list*", vlListStarOf);
ZYN_LISP_BUILTIN(L"vl-list-length", vlListLengthOf);

}  // namespace zyn::lisp
