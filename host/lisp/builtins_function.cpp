// Built-ins that call functions: apply mapcar.
#include <vector>

#include "lisp/builtin.h"

namespace zyn::lisp {

namespace {

Value applyOf(Args& args) {
  args.expect(2);
  const Value& list = args.list(1);
  if (listLength(list) < 0) raiseBadType(messages::kListp, list);
  std::vector<Value> values;
  for (const Value* p = &list; p->isCons(); p = &cdr(*p)) values.push_back(car(*p));
  return callFunction(args.interp(), args[0], values);
}

// Calls the function with the first items of all lists, then the second, ... up to the end of
// the shortest list.
Value mapcarOf(Args& args) {
  args.expect(2, static_cast<size_t>(-1));
  Value fn = args[0];
  std::vector<Value> rests;
  for (size_t i = 1; i < args.size(); ++i) rests.push_back(args.list(i));
  ListBuilder out;
  std::vector<Value> items(rests.size());
  for (;;) {
    for (size_t i = 0; i < rests.size(); ++i) {
      if (!rests[i].isCons()) return out.take();
      items[i] = car(rests[i]);
      Value next = cdr(rests[i]);
      rests[i] = std::move(next);
    }
    out.add(callFunction(args.interp(), fn, items));
  }
}

}  // namespace

ZYN_LISP_BUILTIN(L"apply", applyOf);
ZYN_LISP_BUILTIN(L"mapcar", mapcarOf);

}  // namespace zyn::lisp
