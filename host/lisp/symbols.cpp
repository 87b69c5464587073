// The symbol table and the two symbols shared by every interpreter.
#include "lisp/symbols.h"

#include <functional>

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

size_t SymbolTable::slotOf(std::wstring_view upper, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.symbol) return i;
    const std::wstring& name = slot.symbol->name;
    if (slot.hash == hash && name.size() == upper.size() && std::wmemcmp(name.data(), upper.data(), upper.size()) == 0)
      return i;
  }
}

void SymbolTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.symbol) continue;
    size_t i = s.hash & mask;
    while (slots_[i].symbol) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

Symbol* SymbolTable::intern(std::wstring_view name) {
  // The upper-case name is made in storage kept for the purpose: most names are found.
  std::wstring& upper = scratch_;
  upperInto(name, upper);
  if (upper.size() == 1 && upper[0] == L'T') return symbolT();
  if ((owned_.size() + 1) * 2 > slots_.size()) grow();
  const size_t hash = std::hash<std::wstring_view>()(upper);
  Slot& slot = slots_[slotOf(upper, hash)];
  if (slot.symbol) return slot.symbol;
  auto symbol = std::make_unique<Symbol>();
  symbol->name = upper;
  slot = Slot{hash, symbol.get()};
  owned_.push_back(std::move(symbol));
  return slot.symbol;
}

Symbol* SymbolTable::find(std::wstring_view name) const {
  std::wstring upper = upperName(name);
  if (upper.size() == 1 && upper[0] == L'T') return symbolT();
  if (slots_.empty()) return nullptr;
  return slots_[slotOf(upper, std::hash<std::wstring_view>()(upper))].symbol;
}

}  // namespace zyn::lisp
