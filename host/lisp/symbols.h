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

// Symbols by upper-case name in an open-addressed table of small slots. A name of up to eight
// ASCII characters, most of the names of a program, is held in its slot as one word: finding it
// costs folding and hashing that word and one probe, without a look at the symbol's own name.
// A longer name is found by its hash and one look at the symbol's name.
class SymbolTable {
 public:
  // A name made ready for lookup: its upper-case form, in storage of the table's that the next
  // keyOf reuses, the hash of that form and, for a short ASCII name, its packed form.
  struct Key {
    std::wstring_view upper;
    size_t hash;
    uint64_t packed;  // packedName(upper)
  };
  Key keyOf(std::wstring_view name);

  // The characters of an upper-case name of one to eight ASCII characters (none of them NUL),
  // the first in the lowest byte; 0 for any other name.
  static uint64_t packedName(std::wstring_view upper);
  static size_t hashOfPacked(uint64_t packed) {
    const uint64_t h = packed * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(h ^ (h >> 29));
  }
  static constexpr uint64_t kPackedT = 'T';
  static constexpr uint64_t kPackedNil = 'N' | ('I' << 8) | ('L' << 16);

  Symbol* intern(std::wstring_view name) { return intern(keyOf(name)); }
  Symbol* intern(const Key& key) { return key.packed ? internPacked(key.packed) : internLong(key); }
  // The symbol of a packed name (see packedName), made if it is new.
  Symbol* internPacked(uint64_t packed) {
    if (packed == kPackedT) return symbolT();
    if (!slots_.empty()) {
      const size_t mask = slots_.size() - 1;
      for (size_t i = hashOfPacked(packed) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.packed == packed) return owned_[slot.number - 1].get();
        if (slot.number == 0) break;
      }
    }
    return addPacked(packed);
  }
  Symbol* find(std::wstring_view name) const;
  template <class F>
  void forEach(F&& f) {
    for (auto& symbol : owned_) f(*symbol);
  }

 private:
  struct Slot {
    uint64_t packed = 0;  // the name packed (packedName), 0 for an empty slot or a longer name
    uint32_t hash = 0;    // the low half of the name's hash, which also places the slot
    uint32_t number = 0;  // 1 + the symbol's index in owned_; 0: an empty slot
  };
  // The index of the slot that holds the upper-case name, or of the empty slot where it would go.
  size_t slotOf(const Key& key) const;
  Symbol* internLong(const Key& key);
  [[gnu::noinline]] Symbol* addPacked(uint64_t packed);
  // A symbol for a name not in the table, made room for.
  [[gnu::noinline]] Symbol* add(const Key& key);
  void grow();

  std::vector<std::unique_ptr<Symbol>> owned_;
  std::vector<Slot> slots_;  // a power of two in size, never more than half full
  std::wstring scratch_;     // the upper-case name of the latest keyOf
};

}  // namespace zyn::lisp
