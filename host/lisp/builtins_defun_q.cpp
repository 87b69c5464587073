// defun-q and its list access: a function kept as the list (params body...) that programs can
// read and change, as S::STARTUP is built up from several files.
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

// (defun-q name (params / locals) body...): the name holds the list ((params / locals) body...).
Value defunQForm(Interp&, const Value& forms) {
  if (!forms.isCons() || !cdr(forms).isCons()) raiseTooFew();
  const Value& name = car(forms);
  if (name.type() != Type::Sym || name.asSymbol() == symbolT()) raiseBadType(messages::kSymbolp, name);
  const Value& params = car(cdr(forms));
  if (!params.isList()) raiseBadType(messages::kListp, params);
  name.asSymbol()->value = cdr(forms);
  return name;
}

Value defunQListRefOf(Args& args) {
  args.expect(1);
  const Value& value = args.symbol(0)->value;
  return value.isCons() ? value : Value();
}

// (defun-q-list-set 'name list): the list becomes the name's function; the name is returned.
Value defunQListSetOf(Args& args) {
  args.expect(2);
  Symbol* s = args.symbol(0);
  if (s == symbolT()) raiseBadType(messages::kSymbolp, args[0]);
  s->value = args.list(1);
  return args[0];
}

}  // namespace

ZYN_LISP_BUILTIN(L"defun-q", defunQForm);
ZYN_LISP_BUILTIN(L"defun-q-list-ref", defunQListRefOf);
ZYN_LISP_BUILTIN(L"defun-q-list-set", defunQListSetOf);

}  // namespace zyn::lisp
