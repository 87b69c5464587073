// The reader: LISP text to values, one top-level expression at a time.
#pragma once

#include <string_view>

#include "lisp/value.h"

namespace zyn::lisp {

struct Symbol;
class SymbolTable;

class Reader {
 public:
  Reader(SymbolTable& symbols, Symbol* quote, std::wstring_view source);

  // The next expression into `out`; false when only blanks and comments remain. Raises
  // "malformed list on input", "malformed string on input" or "extra right paren on input".
  bool next(Value& out);

  // How far the reader has got (an index into the source).
  size_t position() const { return pos_; }

 private:
  bool skipBlanks();  // false at the end of the source
  Value readExpression();
  Value readList();
  Value readString();
  Value readAtom();

  SymbolTable& symbols_;
  Symbol* quote_;
  std::wstring_view src_;
  size_t pos_ = 0;
};

// A token read as a number: integers in 32 bits (larger ones become reals, as AutoLISP reads
// them), reals with an optional fraction and exponent. False for anything else.
bool parseNumber(std::wstring_view token, Value& out);

}  // namespace zyn::lisp
