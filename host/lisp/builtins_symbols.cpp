// Symbol built-ins: set boundp eval read vl-symbol-name vl-symbol-value.
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "lisp/reader.h"

namespace zyn::lisp {

namespace {

// T is a constant, as setq treats it.
Symbol* settableSymbol(const Args& args, size_t i) {
  Symbol* s = args.symbol(i);
  if (s == symbolT()) raiseBadType(messages::kSymbolp, args[i]);
  return s;
}

Value setOf(Args& args) {
  args.expect(2);
  settableSymbol(args, 0)->value = args[1];
  return args[1];
}

// A symbol is bound when its value is not nil.
Value boundpOf(Args& args) {
  args.expect(1);
  const Value& v = args[0];
  if (v.isNil()) return Value();  // nil is the symbol whose value is nil
  if (v.type() != Type::Sym) raiseBadType(messages::kSymbolp, v);
  return truth(!v.asSymbol()->value.isNil());
}

Value evalOf(Args& args) {
  args.expect(1);
  return evaluate(args.interp(), args[0]);
}

// The first expression of the text; nil for a text of blanks only.
Value readOf(Args& args) {
  args.expect(0, 1);
  if (!args.has(0)) return Value();
  const std::wstring& text = args.string(0);
  Interp& interp = args.interp();
  Reader reader(interp.symbols, interp.symQuote, text);
  Value out;
  if (!reader.next(out)) return Value();
  return out;
}

Value vlSymbolNameOf(Args& args) {
  args.expect(1);
  return makeString(args.symbol(0)->name);
}

Value vlSymbolValueOf(Args& args) {
  args.expect(1);
  return args.symbol(0)->value;
}

}  // namespace

ZYN_LISP_BUILTIN(L"set", setOf);
ZYN_LISP_BUILTIN(L"boundp", boundpOf);
ZYN_LISP_BUILTIN(L"eval", evalOf);
ZYN_LISP_BUILTIN(L"read", readOf);
ZYN_LISP_BUILTIN(L"vl-symbol-name", vlSymbolNameOf);
ZYN_LISP_BUILTIN(L"vl-symbol-value", vlSymbolValueOf);

}  // namespace zyn::lisp
