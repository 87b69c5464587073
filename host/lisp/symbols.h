// The symbol table: one symbol per name, whatever the letter case it was written in.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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

class SymbolTable {
 public:
  Symbol* intern(std::wstring_view name);
  Symbol* find(std::wstring_view name) const;
  template <class F>
  void forEach(F&& f) {
    for (auto& [name, symbol] : symbols_) f(*symbol);
  }

 private:
  std::unordered_map<std::wstring, std::unique_ptr<Symbol>> symbols_;
};

}  // namespace zyn::lisp
