// The symbol table: one symbol per name, whatever the letter case it was written in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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

// Symbols by upper-case name in an open-addressed table of small slots, each of which points
// at its symbol. A name of up to eight ASCII characters, most of the names of a program, is held
// in its slot as one word: finding it costs folding and hashing that word and one probe, without
// a look at the symbol's own name. A longer name is found by its hash and one look at the name.
// Symbols are kept in blocks in the order they were made, as a program goes on to use them.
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
  // Every character of the name reaches the low bits that place its slot: names that differ in
  // their last characters only (F1234, F1239) must not crowd into neighbouring slots.
  static size_t hashOfPacked(uint64_t packed) {
    uint64_t h = packed * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    return static_cast<size_t>(h ^ (h >> 32));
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
        if (slot.key == packed) {
          // Most names read are evaluated soon: the symbol's value is fetched meanwhile.
          __builtin_prefetch(slot.symbol);
          return slot.symbol;
        }
        if (slot.symbol == nullptr) break;
      }
    }
    return add(packedKey(packed));
  }
  Symbol* find(std::wstring_view name) const;
  template <class F>
  void forEach(F&& f) {
    for (Symbol& symbol : owned_) f(symbol);
  }

 private:
  struct Slot {
    // A short name packed (packedName); for a longer one its hash with the top bit set, which no
    // packed name has. 0 in an empty slot.
    uint64_t key = 0;
    Symbol* symbol = nullptr;
  };
  static uint64_t slotKey(const Key& key) { return key.packed ? key.packed : key.hash | kLongName; }
  static constexpr uint64_t kLongName = uint64_t(1) << 63;
  // The key of a packed name, its characters widened into the table's storage.
  Key packedKey(uint64_t packed);
  // The index of the slot that holds the upper-case name, or of the empty slot where it would go.
  size_t slotOf(const Key& key) const;
  Symbol* internLong(const Key& key);
  // A symbol for a name not in the table, made room for.
  [[gnu::noinline]] Symbol* add(const Key& key);
  void grow();

  std::deque<Symbol> owned_;  // never moved once made, so that slots and values may point at them
  std::vector<Slot> slots_;   // a power of two in size, never more than half full
  std::wstring scratch_;      // the upper-case name of the latest keyOf
};

}  // namespace zyn::lisp
