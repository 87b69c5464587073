// The reader: LISP text to values, one top-level expression at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lisp/value.h"

namespace zyn::lisp {

struct Symbol;
class SymbolTable;

class Reader {
 public:
  // sourceName is the file the source was read from, as the person named it; empty for text
  // that is no file (an expression typed or passed to read).
  Reader(SymbolTable& symbols, Symbol* quote, std::wstring_view source, std::wstring sourceName = {});

  // The next expression into `out`; false when only blanks and comments remain. Raises
  // "malformed list on input", "malformed string on input" or "extra right paren on input";
  // for a named source the error's location is "NAME:LINE: what begins there" (see fail).
  bool next(Value& out);

  // How far the reader has got (an index into the source).
  size_t position() const { return pos_; }

 private:
  bool skipBlanks();  // false at the end of the source
  bool skipBlanksAndComments();  // the same, past any run of blanks and comments
  Value readExpression();
  Value readList();
  Value readString();
  Value readAtom();
  // Raises the message; a named source gives it the line of `at` and the note.
  [[noreturn]] void fail(std::wstring_view message, size_t at, std::wstring_view note) const;
  [[noreturn]] void failUnclosedList() const;
  int lineAt(size_t at) const;

  SymbolTable& symbols_;
  Symbol* quote_;
  std::wstring_view src_;
  std::wstring sourceName_;
  size_t pos_ = 0;
  std::vector<size_t> openLists_;  // where each list still being read begins, outermost first
  int depth_ = 0;                  // levels of nesting open, with the thread's other walks
  std::uintptr_t stackFloor_ = 0;  // the frame address where the stack-limit error comes
};

// A token read as a number: integers in 32 bits (larger ones become reals, as AutoLISP reads
// them), reals with an optional fraction and exponent. False for anything else.
bool parseNumber(std::wstring_view token, Value& out);

}  // namespace zyn::lisp
