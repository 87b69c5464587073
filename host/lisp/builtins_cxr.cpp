// The car/cdr compositions to four levels: caar cadr ... cddddr.
#include <string>

#include "lisp/builtin.h"

namespace zyn::lisp {

namespace {

// The letters between c and r, applied right to left as (cadr x) is (car (cdr x)). nil gives
// nil at every step; anything else that is not a list fails as car and cdr fail.
template <char... Path>
Value composed(Args& args) {
  args.expect(1);
  static constexpr char path[] = {Path..., 0};
  Value v = args[0];
  for (size_t i = sizeof...(Path); i-- > 0;) {
    if (v.isNil()) return Value();
    if (!v.isCons()) raiseBadType(messages::kConsp, v);
    Value next = path[i] == 'a' ? car(v) : cdr(v);
    v = std::move(next);
  }
  return v;
}

}  // namespace

ZYN_LISP_BUILTIN(L"caar", (composed<'a', 'a'>));
ZYN_LISP_BUILTIN(L"cadr", (composed<'a', 'd'>));
ZYN_LISP_BUILTIN(L"cdar", (composed<'d', 'a'>));
ZYN_LISP_BUILTIN(L"cddr", (composed<'d', 'd'>));
ZYN_LISP_BUILTIN(L"caaar", (composed<'a', 'a', 'a'>));
ZYN_LISP_BUILTIN(L"caadr", (composed<'a', 'a', 'd'>));
ZYN_LISP_BUILTIN(L"cadar", (composed<'a', 'd', 'a'>));
ZYN_LISP_BUILTIN(L"caddr", (composed<'a', 'd', 'd'>));
ZYN_LISP_BUILTIN(L"cdaar", (composed<'d', 'a', 'a'>));
ZYN_LISP_BUILTIN(L"cdadr", (composed<'d', 'a', 'd'>));
ZYN_LISP_BUILTIN(L"cddar", (composed<'d', 'd', 'a'>));
ZYN_LISP_BUILTIN(L"cdddr", (composed<'d', 'd', 'd'>));
ZYN_LISP_BUILTIN(L"caaaar", (composed<'a', 'a', 'a', 'a'>));
ZYN_LISP_BUILTIN(L"caaadr", (composed<'a', 'a', 'a', 'd'>));
ZYN_LISP_BUILTIN(L"caadar", (composed<'a', 'a', 'd', 'a'>));
ZYN_LISP_BUILTIN(L"caaddr", (composed<'a', 'a', 'd', 'd'>));
ZYN_LISP_BUILTIN(L"cadaar", (composed<'a', 'd', 'a', 'a'>));
ZYN_LISP_BUILTIN(L"cadadr", (composed<'a', 'd', 'a', 'd'>));
ZYN_LISP_BUILTIN(L"caddar", (composed<'a', 'd', 'd', 'a'>));
ZYN_LISP_BUILTIN(L"cadddr", (composed<'a', 'd', 'd', 'd'>));
ZYN_LISP_BUILTIN(L"cdaaar", (composed<'d', 'a', 'a', 'a'>));
ZYN_LISP_BUILTIN(L"cdaadr", (composed<'d', 'a', 'a', 'd'>));
ZYN_LISP_BUILTIN(L"cdadar", (composed<'d', 'a', 'd', 'a'>));
ZYN_LISP_BUILTIN(L"cdaddr", (composed<'d', 'a', 'd', 'd'>));
ZYN_LISP_BUILTIN(L"cddaar", (composed<'d', 'd', 'a', 'a'>));
ZYN_LISP_BUILTIN(L"cddadr", (composed<'d', 'd', 'a', 'd'>));
ZYN_LISP_BUILTIN(L"cdddar", (composed<'d', 'd', 'd', 'a'>));
ZYN_LISP_BUILTIN(L"cddddr", (composed<'d', 'd', 'd', 'd'>));

}  // namespace zyn::lisp
