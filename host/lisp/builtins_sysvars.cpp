// System-variable built-ins: getvar setvar.
#include "acedads.h"
#include "acutads.h"
#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "lisp/resbuf_conversion.h"

namespace zyn::lisp {

namespace {

// A variable is named by a string or by a symbol ('CLAYER); anything else is a type error.
const std::wstring& variableName(const Args& args) {
  const Value& v = args[0];
  if (v.type() == Type::Str) return v.as<String>()->text;
  if (v.type() == Type::Sym) return v.asSymbol()->name;
  raiseBadType(L"(or stringp symbolp):", v);
}

// An unknown variable reads as nil.
Value getvarOf(Args& args) {
  args.expect(1);
  resbuf rb{};
  if (args.interp().editor.sysvars().get(variableName(args), &rb) != RTNORM) return Value();
  rb.rbnext = nullptr;
  Value v = chainToValue(&rb);
  if (rb.restype == RTSTR) acdbFree(rb.resval.rstring);
  return v;
}

Value setvarOf(Args& args) {
  args.expect(2);
  const std::wstring& name = variableName(args);
  resbuf* rb = valueToChain(args[1]);
  int rc = args.interp().editor.sysvars().set(name, rb);
  acutRelRb(rb);
  if (rc != RTNORM) raise(L"AutoCAD variable setting rejected: " + prin1Text(args[0]) + L" " + prin1Text(args[1]));
  return args[1];
}

}  // namespace

ZYN_LISP_BUILTIN(L"getvar", getvarOf);
ZYN_LISP_BUILTIN(L"setvar", setvarOf);

}  // namespace zyn::lisp
