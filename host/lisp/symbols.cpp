// The symbol table and the two symbols shared by every interpreter.
#include "lisp/symbols.h"

#include "lisp/letter_case.h"

namespace zyn::lisp {

std::wstring upperName(std::wstring_view name) { return toUpper(name); }

Symbol* symbolT() {
  static Symbol* t = [] {
    auto* s = new Symbol{L"T", {}, {}};
    s->value = Value::symbol(s);
    s->initial = s->value;
    return s;
  }();
  return t;
}

Symbol* symbolNoValue() {
  static Symbol* none = new Symbol{L"", {}, {}};
  return none;
}

Value t() { return Value::symbol(symbolT()); }
Value noValue() { return Value::symbol(symbolNoValue()); }

Symbol* SymbolTable::intern(std::wstring_view name) {
  std::wstring upper = upperName(name);
  if (upper == L"T") return symbolT();
  auto it = symbols_.find(upper);
  if (it != symbols_.end()) return it->second.get();
  auto symbol = std::make_unique<Symbol>();
  symbol->name = upper;
  Symbol* raw = symbol.get();
  symbols_.emplace(std::move(upper), std::move(symbol));
  return raw;
}

Symbol* SymbolTable::find(std::wstring_view name) const {
  std::wstring upper = upperName(name);
  if (upper == L"T") return symbolT();
  auto it = symbols_.find(upper);
  return it == symbols_.end() ? nullptr : it->second.get();
}

}  // namespace zyn::lisp
