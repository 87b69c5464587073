// The reader: LISP text to values, one top-level expression at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lisp/value.h"

namespace zyn::lisp {

struct Symbol;
class SymbolTable;

// Reads a source of wide characters (Reader) or of UTF-8 bytes that are valid UTF-8 all through
// (Utf8Reader: a file's own bytes, read without a wide copy of the whole file). Both read the
// same text alike; positions and lines count the source's own units.
template <class Unit>
class BasicReader {
 public:
  using View = std::basic_string_view<Unit>;

  // sourceName is the file the source was read from, as the person named it; empty for text
  // that is no file (an expression typed or passed to read).
  BasicReader(SymbolTable& symbols, Symbol* quote, View source, std::wstring sourceName = {});

  // The next expression into `out`; false when only blanks and comments remain. Raises
  // "malformed list on input", "malformed string on input" or "extra right paren on input";
  // for a named source the error's location is "NAME:LINE: what begins there" (see fail).
  bool next(Value& out);

  // How far the reader has got (an index into the source).
  size_t position() const { return pos_; }

 private:
  static constexpr size_t kNoList = ~size_t(0);

  bool skipBlanks();  // false at the end of the source
  bool skipBlanksAndComments();  // the same, past any run of blanks and comments
  Value readExpression();
  Value readList();
  Value readQuoted();
  Value readString();
  Value readAtom();
  void readAtomInto(Value& out);  // out is nil
  // The symbol (or nil) of a token that is no short ASCII name.
  Value symbolOf(View token);
  // Raises the message; a named source gives it the line of `at` and the note.
  [[noreturn]] void fail(std::wstring_view message, size_t at, std::wstring_view note) const;
  [[noreturn]] void failUnclosedList() const;
  int lineAt(size_t at) const;

  SymbolTable& symbols_;
  Symbol* quote_;
  View src_;
  std::wstring sourceName_;
  size_t pos_ = 0;
  size_t innermostList_ = kNoList;  // where the innermost list still being read begins
  int depth_ = 0;                   // levels of nesting open, with the thread's other walks
  std::uintptr_t stackFloor_ = 0;   // the frame address where the stack-limit error comes
  std::wstring wideToken_;          // a token that is no short ASCII name, widened
};

using Reader = BasicReader<wchar_t>;
using Utf8Reader = BasicReader<char>;

extern template class BasicReader<wchar_t>;
extern template class BasicReader<char>;

// A token read as a number: integers in 32 bits (larger ones become reals, as AutoLISP reads
// them), reals with an optional fraction and exponent. False for anything else.
bool parseNumber(std::wstring_view token, Value& out);

}  // namespace zyn::lisp
