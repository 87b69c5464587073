// The reader: numbers, strings with AutoLISP's escapes, symbols, quote, comments, dotted pairs.
#include "lisp/reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "lisp/errors.h"
#include "lisp/stack_guard.h"
#include "lisp/symbols.h"

namespace zyn::lisp {

namespace {

// What each character is to the reader: ASCII ones by this table, every other character (and
// every byte of a UTF-8 sequence) is part of a token that is no short ASCII name.
enum : uint8_t { kBlank = 1, kEndsToken = 2, kOpensForm = 4, kNotInPackedName = 8 };
constexpr std::array<uint8_t, 256> kCharClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) classes[static_cast<size_t>(c)] = kBlank | kEndsToken;
  for (char c : {'(', ')', '\'', '"', ';'}) classes[static_cast<size_t>(c)] = kEndsToken;
  for (char c : {'(', '\'', '"'}) classes[static_cast<size_t>(c)] |= kOpensForm;
  classes[0] = kNotInPackedName;
  for (size_t c = 0x80; c < 0x100; ++c) classes[c] = kNotInPackedName;
  return classes;
}();

inline uint8_t classOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }
inline uint8_t classOf(wchar_t c) {
  const auto code = static_cast<uint32_t>(c);
  return code < 0x80 ? kCharClasses[code] : uint8_t{kNotInPackedName};
}
template <class Unit>
inline bool isBlank(Unit c) {
  return (classOf(c) & kBlank) != 0;
}
template <class Unit>
inline bool endsToken(Unit c) {
  return (classOf(c) & kEndsToken) != 0;
}

// What a read error's location says is at its line.
namespace notes {
constexpr std::wstring_view kUnclosedList = L"the list that is not closed begins here";
constexpr std::wstring_view kUnclosedString = L"the string that is not closed begins here";
constexpr std::wstring_view kExtraParen = L"this right paren closes no list";
constexpr std::wstring_view kMisplacedDot = L"the dot of a dotted pair is misplaced here";
constexpr std::wstring_view kNothingToQuote = L"the quote here has nothing to quote";
}  // namespace notes

template <class Unit>
bool isDigit(Unit c) {
  return c >= '0' && c <= '9';
}

// sign? (digits ('.' digits?)? | '.' digits) (('e'|'E') sign? digits)?
template <class Unit>
bool looksLikeReal(std::basic_string_view<Unit> t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++intDigits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == t.size();
}

template <class Unit>
bool parseNumberOf(std::basic_string_view<Unit> token, Value& out) {
  if (token.size() <= 9 && !token.empty()) {
    // Up to nine digits, the most common number of a program, always fit in 32 bits.
    int32_t n = 0;
    size_t i = 0;
    while (i < token.size() && isDigit(token[i])) n = n * 10 + (token[i++] - '0');
    if (i == token.size()) {
      out = Value::integer(n);
      return true;
    }
  }
  if (!looksLikeReal(token)) return false;
  bool integral = true;
  for (Unit c : token)
    if (c == '.' || c == 'e' || c == 'E') integral = false;
  if (integral) {
    // sign? digits, read here. Past its leading zeros a number of more than 18 digits is far
    // beyond 32 bits: it goes on to be read as a real.
    const bool negative = token[0] == '-';
    size_t first = token[0] == '-' || token[0] == '+' ? 1 : 0;
    while (first + 1 < token.size() && token[first] == '0') ++first;
    if (token.size() - first <= 18) {
      int64_t n = 0;
      for (size_t i = first; i < token.size(); ++i) n = n * 10 + (token[i] - '0');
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

// Folds the ASCII lower-case letters of eight packed ASCII characters to upper case at once:
// no byte carries into the next, as every byte is below 0x80.
inline uint64_t upperPacked(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  const uint64_t atLeastA = w + kOnes * (0x80 - 'a');
  const uint64_t pastZ = w + kOnes * (0x80 - 'z' - 1);
  const uint64_t lower = atLeastA & ~pastZ & (kOnes * 0x80);
  return w - (lower >> 2);  // 0x80 >> 2 is the distance from 'a' to 'A'
}

// A token of one to eight ASCII characters, none of them NUL, packed as SymbolTable::packedName
// packs its upper-case form.
inline uint64_t packedToken(std::string_view token, const char* sourceEnd) {
  const size_t n = token.size();
  uint64_t w = 0;
  if (sourceEnd - token.data() >= 8) {
    std::memcpy(&w, token.data(), 8);
    w &= ~uint64_t(0) >> (8 * (8 - n));  // n is at least 1
  } else {
    std::memcpy(&w, token.data(), n);
  }
  return upperPacked(w);
}

inline uint64_t packedToken(std::wstring_view token, const wchar_t*) {
  uint64_t w = 0;
  for (size_t i = 0; i < token.size(); ++i) w |= uint64_t(token[i]) << (8 * i);
  return upperPacked(w);
}

// The character at `at`, which it passes; for UTF-8 the whole sequence that begins there.
inline wchar_t takeCharacter(std::wstring_view source, size_t& at) { return source[at++]; }

wchar_t takeCharacter(std::string_view source, size_t& at) {
  const auto lead = static_cast<unsigned char>(source[at++]);
  if (lead < 0x80) return static_cast<wchar_t>(lead);
  // The source is valid UTF-8: the lead byte says how many continuation bytes follow.
  const size_t more = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  if (at + more > source.size()) {
    at = source.size();
    return L'\xFFFD';
  }
  uint32_t code = lead & (0x3F >> more);
  for (size_t k = 0; k < more; ++k) code = (code << 6) | (static_cast<unsigned char>(source[at++]) & 0x3F);
  return static_cast<wchar_t>(code);
}

// The wide text of a token or of a run of a string: UTF-8 sequences decoded (the source is
// valid UTF-8 all through), never more characters than bytes.
void widenInto(std::string_view units, std::wstring& out) {
  out.resize(units.size());
  size_t n = 0;
  for (size_t at = 0; at < units.size();) out[n++] = takeCharacter(units, at);
  out.resize(n);
}
void widenInto(std::wstring_view units, std::wstring& out) { out.assign(units); }

[[noreturn, gnu::noinline]] void raiseStackLimit() { raise(std::wstring(messages::kStackLimit)); }

}  // namespace

bool parseNumber(std::wstring_view token, Value& out) { return parseNumberOf(token, out); }

template <class Unit>
BasicReader<Unit>::BasicReader(SymbolTable& symbols, Symbol* quote, View source, std::wstring sourceName)
    : symbols_(symbols), quote_(quote), src_(source), sourceName_(std::move(sourceName)) {}

template <class Unit>
int BasicReader<Unit>::lineAt(size_t at) const {
  int line = 1;
  for (size_t i = 0; i < at && i < src_.size(); ++i) {
    // \n, \r\n and a lone \r each end a line.
    if (src_[i] == '\n' || (src_[i] == '\r' && (i + 1 >= src_.size() || src_[i + 1] != '\n'))) ++line;
  }
  return line;
}

template <class Unit>
void BasicReader<Unit>::fail(std::wstring_view message, size_t at, std::wstring_view note) const {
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
template <class Unit>
void BasicReader<Unit>::failUnclosedList() const {
  fail(messages::kMalformedList, innermostList_, notes::kUnclosedList);
}

// Most tokens follow a paren or a single space: those are passed inline, the rest out of line.
template <class Unit>
inline bool BasicReader<Unit>::skipBlanks() {
  if (pos_ < src_.size() && src_[pos_] == ' ') ++pos_;
  if (pos_ < src_.size()) {
    const Unit c = src_[pos_];
    if (!isBlank(c) && c != ';') return true;
  }
  return skipBlanksAndComments();
}

template <class Unit>
bool BasicReader<Unit>::skipBlanksAndComments() {
  static constexpr Unit kBlockEnd[] = {'|', ';'};
  while (pos_ < src_.size()) {
    Unit c = src_[pos_];
    if (isBlank(c)) {
      ++pos_;
      while (pos_ < src_.size() && isBlank(src_[pos_])) ++pos_;
      continue;
    }
    if (c != ';') return true;
    if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '|') {
      // ;| block comment |; -- an unterminated one runs to the end of the source.
      size_t close = src_.find(View(kBlockEnd, 2), pos_ + 2);
      pos_ = close == View::npos ? src_.size() : close + 2;
      continue;
    }
    size_t eol = src_.find(Unit('\n'), pos_);
    pos_ = eol == View::npos ? src_.size() : eol + 1;
  }
  return false;
}

template <class Unit>
bool BasicReader<Unit>::next(Value& out) {
  innermostList_ = kNoList;
  // Levels of this expression count on from the walks already open on this thread.
  depth_ = nestingInUse();
  if (stackFloor_ == 0) stackFloor_ = stackFloor();  // the thread's, which reads every expression
  if (!skipBlanks()) return false;
  if (src_[pos_] == ')') fail(messages::kExtraParen, pos_++, notes::kExtraParen);
  out = readExpression();
  return true;
}

// Called with the next character not a blank: its callers have dealt with the end of the
// source and with a closing paren.
template <class Unit>
Value BasicReader<Unit>::readExpression() {
  // The limits of NestingGuard, counted here: the walk is the hottest of all.
  if (++depth_ > NestingGuard::kMaxNesting || reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stackFloor_)
    raiseStackLimit();
  struct Level {
    int& depth;
    ~Level() { --depth; }
  } level{depth_};
  const Unit c = src_[pos_];
  if (c == '(') {
    ++pos_;
    return readList();
  }
  if (c == '\'') return readQuoted();
  if (c == '"') {
    ++pos_;
    return readString();
  }
  return readAtom();
}

template <class Unit>
Value BasicReader<Unit>::readQuoted() {
  size_t quoteAt = pos_++;
  if (!skipBlanks()) {
    if (innermostList_ != kNoList) failUnclosedList();
    fail(messages::kMalformedList, quoteAt, notes::kNothingToQuote);
  }
  if (src_[pos_] == ')') fail(messages::kMalformedList, quoteAt, notes::kNothingToQuote);
  Value quoted = readExpression();
  return cons(Value::symbol(quote_), cons(std::move(quoted), Value()));
}

// Called past the open paren. Atoms, most of a list's items, are read here: each is one level
// deeper than its list, as readExpression would count it.
template <class Unit>
Value BasicReader<Unit>::readList() {
  const size_t outerList = innermostList_;
  innermostList_ = pos_ - 1;
  ListBuilder items;
  for (;;) {
    if (!skipBlanks()) failUnclosedList();
    const Unit c = src_[pos_];
    if (c == ')') {
      ++pos_;
      innermostList_ = outerList;
      return items.take();
    }
    if (c == '(') {
      // A list in a list, the most common form in one: readExpression's level, counted here.
      if (++depth_ > NestingGuard::kMaxNesting ||
          reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stackFloor_)
        raiseStackLimit();
      ++pos_;
      items.addInPlace() = readList();
      --depth_;
      continue;
    }
    if ((classOf(c) & kOpensForm) != 0) {
      items.addInPlace() = readExpression();
      continue;
    }
    bool lone_dot = c == '.' && (pos_ + 1 >= src_.size() || endsToken(src_[pos_ + 1]));
    if (lone_dot) {
      // (a b . c): exactly one expression, then the closing paren.
      size_t dotAt = pos_++;
      if (items.empty()) fail(messages::kMalformedList, dotAt, notes::kMisplacedDot);
      if (!skipBlanks()) failUnclosedList();
      if (src_[pos_] == ')') fail(messages::kMalformedList, dotAt, notes::kMisplacedDot);
      items.setTail(readExpression());
      if (!skipBlanks()) failUnclosedList();
      if (src_[pos_] != ')') fail(messages::kMalformedList, dotAt, notes::kMisplacedDot);
      ++pos_;
      innermostList_ = outerList;
      return items.take();
    }
    if (depth_ >= NestingGuard::kMaxNesting) raiseStackLimit();
    readAtomInto(items.addInPlace());
  }
}

template <class Unit>
Value BasicReader<Unit>::readString() {
  size_t quoteAt = pos_ - 1;
  // Up to the closing quote or the first escape, the text is the source's own.
  size_t plainEnd = pos_;
  while (plainEnd < src_.size() && src_[plainEnd] != '"' && src_[plainEnd] != '\\') ++plainEnd;
  std::wstring text;
  widenInto(src_.substr(pos_, plainEnd - pos_), text);
  pos_ = plainEnd;
  while (pos_ < src_.size()) {
    const Unit c = src_[pos_];
    if (c == '"') {
      ++pos_;
      return makeString(std::move(text));
    }
    if (c != '\\') {
      text += takeCharacter(src_, pos_);
      continue;
    }
    ++pos_;
    if (pos_ >= src_.size()) break;
    const Unit e = src_[pos_];
    switch (e) {
      case 'n': ++pos_, text += L'\n'; break;
      case 'r': ++pos_, text += L'\r'; break;
      case 't': ++pos_, text += L'\t'; break;
      case 'e': ++pos_, text += L'\x1b'; break;
      default:
        if (e >= '0' && e <= '7') {
          // \nnn: up to three octal digits.
          int code = e - '0';
          ++pos_;
          for (int k = 0; k < 2 && pos_ < src_.size() && src_[pos_] >= '0' && src_[pos_] <= '7'; ++k)
            code = code * 8 + (src_[pos_++] - '0');
          text += static_cast<wchar_t>(code);
        } else {
          text += takeCharacter(src_, pos_);  // \\, \" and any other character stand for themselves
        }
    }
  }
  fail(messages::kMalformedString, quoteAt, notes::kUnclosedString);
}

template <class Unit>
Value BasicReader<Unit>::readAtom() {
  Value atom;
  readAtomInto(atom);
  return atom;
}

template <class Unit>
void BasicReader<Unit>::readAtomInto(Value& out) {
  const size_t start = pos_;
  const Unit* const source = src_.data();
  size_t end = pos_;
  uint8_t seen = 0;
  for (; end < src_.size(); ++end) {
    const uint8_t k = classOf(source[end]);
    if ((k & kEndsToken) != 0) break;
    seen |= k;
  }
  pos_ = end;
  const View token(source + start, end - start);
  // Only a sign, a digit or a dot can begin a number.
  const Unit first = token[0];
  if ((isDigit(first) || first == '-' || first == '+' || first == '.') && parseNumberOf(token, out)) return;
  if ((seen & kNotInPackedName) != 0 || token.size() > 8) {
    out = symbolOf(token);
    return;
  }
  const uint64_t packed = packedToken(token, source + src_.size());
  if (packed != SymbolTable::kPackedNil) out = Value::symbol(symbols_.internPacked(packed));
}

template <class Unit>
Value BasicReader<Unit>::symbolOf(View token) {
  widenInto(token, wideToken_);
  const SymbolTable::Key key = symbols_.keyOf(wideToken_);
  if (key.packed == SymbolTable::kPackedNil) return Value();
  return Value::symbol(symbols_.intern(key));
}

template class BasicReader<wchar_t>;
template class BasicReader<char>;

}  // namespace zyn::lisp
