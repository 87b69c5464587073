// Predicates and type: not null eq equal type.
#include "lisp/builtin.h"
#include "lisp/equality.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

Value notOf(Args& args) {
  args.expect(1);
  return truth(args[0].isNil());
}

Value eqOf(Args& args) {
  args.expect(2);
  return truth(args[0].sameAs(args[1]));
}

Value equalOf(Args& args) {
  args.expect(2, 3);
  double fuzz = args.has(2) ? args.number(2) : 0.0;
  return truth(valuesEqual(args[0], args[1], fuzz));
}

const wchar_t* typeName(const Value& v) {
  switch (v.type()) {
    case Type::Int: return L"INT";
    case Type::Real: return L"REAL";
    case Type::Str: return L"STR";
    case Type::Sym: return L"SYM";
    case Type::List: return L"LIST";
    case Type::Subr: return L"SUBR";
    case Type::Usubr: return L"USUBR";
    case Type::Exsubr: return L"EXRXSUBR";
    case Type::Ename: return L"ENAME";
    case Type::Pickset: return L"PICKSET";
    case Type::File: return L"FILE";
    case Type::Opaque: return v.as<OpaqueObject>()->typeName();
    case Type::Nil: break;
  }
  return nullptr;
}

Value typeOf(Args& args) {
  args.expect(1);
  const wchar_t* name = typeName(args[0]);
  return name ? Value::symbol(intern(args.interp(), name)) : Value();
}

}  // namespace

ZYN_LISP_BUILTIN(L"not", notOf);
ZYN_LISP_BUILTIN(L"null", notOf);
ZYN_LISP_BUILTIN(L"eq", eqOf);
ZYN_LISP_BUILTIN(L"equal", equalOf);
ZYN_LISP_BUILTIN(L"type", typeOf);

}  // namespace zyn::lisp
