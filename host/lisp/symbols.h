// The symbol table: one symbol per name, whatever the letter case it was written in.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lisp/value.h"

namespace zyn::lisp {

std::wstring upperName(std::wstring_view name);

// T and the nameless symbol that (princ) returns are the same in every interpreter; their
// values never change, so they can be shared.
Symbol* symbolT();
Symbol* symbolNoValue();
Value t();
Value noValue();
inline Value truth(bool b) { return b ? t() : Value(); }
inline bool isNoValue(const Value& v) { return v.type() == Type::Sym && v.asSymbol() == symbolNoValue(); }

// Symbols by upper-case name in an open-addressed table of (hash, symbol) slots: a name that
// is found costs one probe into the table and one look at the symbol's name.
class SymbolTable {
 public:
  Symbol* intern(std::wstring_view name);
  Symbol* find(std::wstring_view name) const;
  template <class F>
  void forEach(F&& f) {
    for (auto& symbol : owned_) f(*symbol);
  }

 private:
  struct Slot {
    size_t hash = 0;
    Symbol* symbol = nullptr;  // null: an empty slot
  };
  // The index of the slot that holds the upper-case name, or of the empty slot where it would go.
  size_t slotOf(std::wstring_view upper, size_t hash) const;
  void grow();

  std::vector<std::unique_ptr<Symbol>> owned_;
  std::vector<Slot> slots_;  // a power of two in size, never more than half full
  std::wstring scratch_;     // the upper-case name being looked up
};

}  // namespace zyn::lisp
