// The reader: numbers, strings with AutoLISP's escapes, symbols, quote, comments, dotted pairs.
#include "lisp/reader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "lisp/errors.h"
#include "lisp/stack_guard.h"
#include "lisp/symbols.h"

namespace zyn::lisp {

namespace {

// What each ASCII character is to the reader; every other character is part of a token.
enum : uint8_t { kBlank = 1, kEndsToken = 2 };
constexpr std::array<uint8_t, 128> kCharClasses = [] {
  std::array<uint8_t, 128> classes{};
  for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) classes[static_cast<size_t>(c)] = kBlank | kEndsToken;
  for (char c : {'(', ')', '\'', '"', ';'}) classes[static_cast<size_t>(c)] = kEndsToken;
  return classes;
}();

inline bool hasClass(wchar_t c, uint8_t which) {
  const auto code = static_cast<uint32_t>(c);
  return code < kCharClasses.size() && (kCharClasses[code] & which) != 0;
}
inline bool isBlank(wchar_t c) { return hasClass(c, kBlank); }
inline bool endsToken(wchar_t c) { return hasClass(c, kEndsToken); }

// What a read error's location says is at its line.
namespace notes {
constexpr std::wstring_view kUnclosedList = L"the list that is not closed begins here";
constexpr std::wstring_view kUnclosedString = L"the string that is not closed begins here";
constexpr std::wstring_view kExtraParen = L"this right paren closes no list";
constexpr std::wstring_view kMisplacedDot = L"the dot of a dotted pair is misplaced here";
constexpr std::wstring_view kNothingToQuote = L"the quote here has nothing to quote";
}  // namespace notes

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// sign? (digits ('.' digits?)? | '.' digits) (('e'|'E') sign? digits)?
bool looksLikeReal(std::wstring_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++intDigits;
  if (i < t.size() && t[i] == L'.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < t.size() && (t[i] == L'e' || t[i] == L'E')) {
    ++i;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == t.size();
}

}  // namespace

bool parseNumber(std::wstring_view token, Value& out) {
  if (token.size() <= 9 && !token.empty()) {
    // Up to nine digits, the most common number of a program, always fit in 32 bits.
    int32_t n = 0;
    size_t i = 0;
    while (i < token.size() && isDigit(token[i])) n = n * 10 + (token[i++] - L'0');
    if (i == token.size()) {
      out = Value::integer(n);
      return true;
    }
  }
  if (!looksLikeReal(token)) return false;
  bool integral = token.find_first_of(L".eE") == std::wstring_view::npos;
  if (integral) {
    // sign? digits, read here. Past its leading zeros a number of more than 18 digits is far
    // beyond 32 bits: it goes on to be read as a real.
    const bool negative = token[0] == L'-';
    size_t first = token[0] == L'-' || token[0] == L'+' ? 1 : 0;
    while (first + 1 < token.size() && token[first] == L'0') ++first;
    if (token.size() - first <= 18) {
      int64_t n = 0;
      for (size_t i = first; i < token.size(); ++i) n = n * 10 + (token[i] - L'0');
      if (negative) n = -n;
      if (n >= INT32_MIN && n <= INT32_MAX) {
        out = Value::integer(static_cast<int32_t>(n));
        return true;
      }
    }
    // Too large for an integer: AutoLISP takes it as a real.
  }
  std::string ascii(token.begin(), token.end());  // only sign, digits, '.', 'e' remain
  out = Value::real(std::strtod(ascii.c_str(), nullptr));
  return true;
}

Reader::Reader(SymbolTable& symbols, Symbol* quote, std::wstring_view source, std::wstring sourceName)
    : symbols_(symbols), quote_(quote), src_(source), sourceName_(std::move(sourceName)) {}

int Reader::lineAt(size_t at) const {
  int line = 1;
  for (size_t i = 0; i < at && i < src_.size(); ++i) {
    // \n, \r\n and a lone \r each end a line.
    if (src_[i] == L'\n' || (src_[i] == L'\r' && (i + 1 >= src_.size() || src_[i + 1] != L'\n'))) ++line;
  }
  return line;
}

void Reader::fail(std::wstring_view message, size_t at, std::wstring_view note) const {
  LispError error{std::wstring(message)};
  if (!sourceName_.empty())
    error.location = sourceName_ + L":" + std::to_wstring(lineAt(at)) + L": " + std::wstring(note);
  throw error;
}

// The source ends inside lists: the innermost of them is named, since it is the one the first
// missing paren would close, and so the nearest to the mistake. In
//   (defun show (lst)
//     (foreach x lst
//       (print x)
// that is the foreach on line 2, not the defun on line 1.
void Reader::failUnclosedList() const {
  fail(messages::kMalformedList, openLists_.back(), notes::kUnclosedList);
}

// Most tokens follow a paren or a single space: those are passed inline, the rest out of line.
inline bool Reader::skipBlanks() {
  if (pos_ < src_.size() && src_[pos_] == L' ') ++pos_;
  if (pos_ < src_.size()) {
    const wchar_t c = src_[pos_];
    if (!isBlank(c) && c != L';') return true;
  }
  return skipBlanksAndComments();
}

bool Reader::skipBlanksAndComments() {
  while (pos_ < src_.size()) {
    wchar_t c = src_[pos_];
    if (isBlank(c)) {
      ++pos_;
      while (pos_ < src_.size() && isBlank(src_[pos_])) ++pos_;
      continue;
    }
    if (c != L';') return true;
    if (pos_ + 1 < src_.size() && src_[pos_ + 1] == L'|') {
      // ;| block comment |; -- an unterminated one runs to the end of the source.
      size_t close = src_.find(L"|;", pos_ + 2);
      pos_ = close == std::wstring_view::npos ? src_.size() : close + 2;
      continue;
    }
    size_t eol = src_.find(L'\n', pos_);
    pos_ = eol == std::wstring_view::npos ? src_.size() : eol + 1;
  }
  return false;
}

bool Reader::next(Value& out) {
  openLists_.clear();
  // Levels of this expression count on from the walks already open on this thread.
  depth_ = nestingInUse();
  stackFloor_ = stackFloor();
  if (!skipBlanks()) return false;
  if (src_[pos_] == L')') fail(messages::kExtraParen, pos_++, notes::kExtraParen);
  out = readExpression();
  return true;
}

// Called with the next character not a blank: its callers have dealt with the end of the
// source and with a closing paren.
Value Reader::readExpression() {
  // The limits of NestingGuard, counted here: the walk is the hottest of all.
  if (++depth_ > NestingGuard::kMaxNesting || reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stackFloor_)
    raise(std::wstring(messages::kStackLimit));
  struct Level {
    int& depth;
    ~Level() { --depth; }
  } level{depth_};
  wchar_t c = src_[pos_];
  if (c == L'(') {
    openLists_.push_back(pos_++);
    Value list = readList();
    openLists_.pop_back();
    return list;
  }
  if (c == L'\'') {
    size_t quoteAt = pos_++;
    if (!skipBlanks()) {
      if (!openLists_.empty()) failUnclosedList();
      fail(messages::kMalformedList, quoteAt, notes::kNothingToQuote);
    }
    if (src_[pos_] == L')') fail(messages::kMalformedList, quoteAt, notes::kNothingToQuote);
    Value quoted = readExpression();
    return cons(Value::symbol(quote_), cons(std::move(quoted), Value()));
  }
  if (c == L'"') {
    ++pos_;
    return readString();
  }
  return readAtom();
}

Value Reader::readList() {
  ListBuilder items;
  for (;;) {
    if (!skipBlanks()) failUnclosedList();
    wchar_t c = src_[pos_];
    if (c == L')') {
      ++pos_;
      return items.take();
    }
    bool lone_dot = c == L'.' && (pos_ + 1 >= src_.size() || endsToken(src_[pos_ + 1]));
    if (lone_dot) {
      // (a b . c): exactly one expression, then the closing paren.
      size_t dotAt = pos_++;
      if (items.empty()) fail(messages::kMalformedList, dotAt, notes::kMisplacedDot);
      if (!skipBlanks()) failUnclosedList();
      if (src_[pos_] == L')') fail(messages::kMalformedList, dotAt, notes::kMisplacedDot);
      items.setTail(readExpression());
      if (!skipBlanks()) failUnclosedList();
      if (src_[pos_] != L')') fail(messages::kMalformedList, dotAt, notes::kMisplacedDot);
      ++pos_;
      return items.take();
    }
    items.add(readExpression());
  }
}

Value Reader::readString() {
  size_t quoteAt = pos_ - 1;
  // Up to the closing quote or the first escape, the text is the source's own.
  size_t plainEnd = pos_;
  while (plainEnd < src_.size() && src_[plainEnd] != L'"' && src_[plainEnd] != L'\\') ++plainEnd;
  std::wstring text(src_.substr(pos_, plainEnd - pos_));
  pos_ = plainEnd;
  while (pos_ < src_.size()) {
    wchar_t c = src_[pos_++];
    if (c == L'"') return makeString(std::move(text));
    if (c != L'\\') {
      text += c;
      continue;
    }
    if (pos_ >= src_.size()) break;
    wchar_t e = src_[pos_++];
    switch (e) {
      case L'n': text += L'\n'; break;
      case L'r': text += L'\r'; break;
      case L't': text += L'\t'; break;
      case L'e': text += L'\x1b'; break;
      default:
        if (e >= L'0' && e <= L'7') {
          // \nnn: up to three octal digits.
          int code = e - L'0';
          for (int k = 0; k < 2 && pos_ < src_.size() && src_[pos_] >= L'0' && src_[pos_] <= L'7'; ++k)
            code = code * 8 + (src_[pos_++] - L'0');
          text += static_cast<wchar_t>(code);
        } else {
          text += e;  // \\, \" and any other character stand for themselves
        }
    }
  }
  fail(messages::kMalformedString, quoteAt, notes::kUnclosedString);
}

Value Reader::readAtom() {
  size_t start = pos_;
  while (pos_ < src_.size() && !endsToken(src_[pos_])) ++pos_;
  std::wstring_view token = src_.substr(start, pos_ - start);
  // Only a sign, a digit or a dot can begin a number.
  const wchar_t first = token[0];
  if (isDigit(first) || first == L'-' || first == L'+' || first == L'.') {
    Value number;
    if (parseNumber(token, number)) return number;
  }
  const SymbolTable::Key key = symbols_.keyOf(token);
  if (key.upper == std::wstring_view(L"NIL", 3)) return Value();
  return Value::symbol(symbols_.intern(key));
}

}  // namespace zyn::lisp
