// The symbol table: one symbol per name, whatever the letter case it was written in.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Symbols by upper-case name in an open-addressed table of small (hash, symbol number) slots: a
// name that is found costs one pass over it (folding its case and hashing it), one probe into
// the table and one look at the symbol's name. The slots are kept small so that a program
// with thousands of names of its own finds them in few cache lines.
class SymbolTable {
 public:
  // A name made ready for lookup: its upper-case form, in storage of the table's that the next
  // keyOf reuses, and the hash of that form.
  struct Key {
    std::wstring_view upper;
    size_t hash;
  };
  Key keyOf(std::wstring_view name);

  Symbol* intern(std::wstring_view name) { return intern(keyOf(name)); }
  Symbol* intern(const Key& key);
  Symbol* find(std::wstring_view name) const;
  template <class F>
  void forEach(F&& f) {
    for (auto& symbol : owned_) f(*symbol);
  }

 private:
  struct Slot {
    uint32_t hash = 0;    // the low half of the name's hash, which also places the slot
    uint32_t number = 0;  // 1 + the symbol's index in owned_; 0: an empty slot
  };
  // The index of the slot that holds the upper-case name, or of the empty slot where it would go.
  size_t slotOf(std::wstring_view upper, size_t hash) const;
  // A symbol for a name not in the table, made room for.
  [[gnu::noinline]] Symbol* add(const Key& key);
  void grow();

  std::vector<std::unique_ptr<Symbol>> owned_;
  std::vector<Slot> slots_;  // a power of two in size, never more than half full
  std::wstring scratch_;     // the upper-case name of the latest keyOf
};

}  // namespace zyn::lisp
