// The symbol table and the two symbols shared by every interpreter.
#include "lisp/symbols.h"

#include <cstdint>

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

namespace {

// FNV-1a over the characters, with the high half folded into the low bits that index the table.
constexpr size_t kHashSeed = 0xcbf29ce484222325ULL;
inline size_t hashStep(size_t h, wchar_t c) { return (h ^ static_cast<uint32_t>(c)) * 0x100000001b3ULL; }
inline size_t hashFinish(size_t h) { return h ^ (h >> 32); }

bool sameName(const std::wstring& name, std::wstring_view upper) {
  if (name.size() != upper.size()) return false;
  const wchar_t* a = name.data();
  for (size_t i = 0; i < upper.size(); ++i)
    if (a[i] != upper[i]) return false;
  return true;
}

// The key of a name already in upper case, in whatever storage it is.
SymbolTable::Key keyOfUpper(std::wstring_view upper) {
  const uint64_t packed = SymbolTable::packedName(upper);
  if (packed) return SymbolTable::Key{upper, SymbolTable::hashOfPacked(packed), packed};
  size_t h = kHashSeed;
  for (wchar_t c : upper) h = hashStep(h, c);
  return SymbolTable::Key{upper, hashFinish(h), 0};
}

}  // namespace

uint64_t SymbolTable::packedName(std::wstring_view upper) {
  if (upper.empty() || upper.size() > 8) return 0;
  uint64_t packed = 0;
  for (size_t i = 0; i < upper.size(); ++i) {
    const auto c = static_cast<uint32_t>(upper[i]);
    if (c == 0 || c >= 0x80) return 0;
    packed |= uint64_t(c) << (8 * i);
  }
  return packed;
}

size_t SymbolTable::slotOf(const Key& key) const {
  const size_t mask = slots_.size() - 1;
  const uint64_t wanted = slotKey(key);
  for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.symbol == nullptr) return i;
    if (slot.key == wanted && (key.packed || sameName(slot.symbol->name, key.upper))) return i;
  }
}

void SymbolTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.symbol == nullptr) continue;
    size_t i = ((s.key & kLongName) ? s.key : hashOfPacked(s.key)) & mask;
    while (slots_[i].symbol != nullptr) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

SymbolTable::Key SymbolTable::keyOf(std::wstring_view name) {
  // Into storage kept for the purpose, which only ever grows: most names are found, and need
  // no copy of their own. ASCII is folded inline; anything else by towupper.
  if (scratch_.size() < name.size()) scratch_.resize(name.size());
  wchar_t* out = scratch_.data();
  size_t i = 0;
  for (; i < name.size(); ++i) {
    wchar_t c = name[i];
    if (static_cast<uint32_t>(c) >= 0x80) break;
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - (L'a' - L'A'));
    out[i] = c;
  }
  for (; i < name.size(); ++i) out[i] = upperChar(name[i]);
  return keyOfUpper(std::wstring_view(out, name.size()));
}

SymbolTable::Key SymbolTable::packedKey(uint64_t packed) {
  if (scratch_.size() < 8) scratch_.resize(8);
  size_t length = 0;
  for (; length < 8 && ((packed >> (8 * length)) & 0xFF) != 0; ++length)
    scratch_[length] = static_cast<wchar_t>((packed >> (8 * length)) & 0xFF);
  return Key{std::wstring_view(scratch_.data(), length), hashOfPacked(packed), packed};
}

Symbol* SymbolTable::internLong(const Key& key) {
  if (!slots_.empty()) {
    const Slot& slot = slots_[slotOf(key)];
    if (slot.symbol != nullptr) return slot.symbol;
  }
  return add(key);
}

Symbol* SymbolTable::add(const Key& key) {
  if ((owned_.size() + 1) * 2 > slots_.size()) grow();
  Slot& slot = slots_[slotOf(key)];
  Symbol& symbol = owned_.emplace_back();
  symbol.name = key.upper;
  slot = Slot{slotKey(key), &symbol};
  return &symbol;
}

Symbol* SymbolTable::find(std::wstring_view name) const {
  std::wstring upper = upperName(name);
  if (upper.size() == 1 && upper[0] == L'T') return symbolT();
  if (slots_.empty()) return nullptr;
  return slots_[slotOf(keyOfUpper(upper))].symbol;
}

}  // namespace zyn::lisp
