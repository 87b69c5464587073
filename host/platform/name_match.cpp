// Case-insensitive names and the DOS wildcard rules of the folder search.
#include "platform/name_match.h"

#include <cwctype>
#include <vector>

namespace zyn::platform {

wchar_t foldCase(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - L'a' + L'A');
  if (c < 0x80) return c;
  return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

bool equalsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

bool lessIgnoringCase(std::wstring_view a, std::wstring_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    wchar_t x = foldCase(a[i]);
    wchar_t y = foldCase(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names that differ only in case still get a fixed order
}

bool hasWildcards(std::wstring_view pattern) {
  return pattern.find_first_of(L"*?") != std::wstring_view::npos;
}

namespace {

// The pattern after the translation Windows applies before matching.
enum class Kind { Literal, Star, DosStar, DosQm, DosDot };
struct Token {
  Kind kind;
  wchar_t ch;
};

std::vector<Token> translate(std::wstring_view pattern) {
  std::vector<Token> tokens;
  tokens.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    wchar_t c = pattern[i];
    wchar_t next = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
    if (c == L'?') {
      tokens.push_back({Kind::DosQm, c});
    } else if (c == L'*') {
      tokens.push_back({next == L'.' ? Kind::DosStar : Kind::Star, c});
    } else if (c == L'.' && (next == L'?' || next == L'*' || next == L'\0')) {
      tokens.push_back({Kind::DosDot, c});
    } else {
      tokens.push_back({Kind::Literal, foldCase(c)});
    }
  }
  return tokens;
}

class Matcher {
 public:
  Matcher(std::vector<Token> tokens, std::wstring_view name)
      : tokens_(std::move(tokens)),
        name_(name),
        lastDot_(name.rfind(L'.')),
        memo_((tokens_.size() + 1) * (name.size() + 1), kUnknown) {}

  bool match(size_t t, size_t i) {
    char& seen = memo_[t * (name_.size() + 1) + i];
    if (seen != kUnknown) return seen == kYes;
    bool result = compute(t, i);
    seen = result ? kYes : kNo;
    return result;
  }

 private:
  static constexpr char kUnknown = 0, kYes = 1, kNo = 2;

  bool compute(size_t t, size_t i) {
    size_t n = name_.size();
    if (t == tokens_.size()) return i == n;
    const Token& tok = tokens_[t];
    switch (tok.kind) {
      case Kind::Literal:
        return i < n && foldCase(name_[i]) == tok.ch && match(t + 1, i + 1);
      case Kind::Star:
        for (size_t j = i; j <= n; ++j) {
          if (match(t + 1, j)) return true;
        }
        return false;
      case Kind::DosStar: {
        // Any run of characters that does not pass the name's last dot.
        size_t limit = (lastDot_ != std::wstring_view::npos && lastDot_ >= i) ? lastDot_ : n;
        for (size_t j = i; j <= limit; ++j) {
          if (match(t + 1, j)) return true;
        }
        return false;
      }
      case Kind::DosQm:
        if (i == n || name_[i] == L'.') return match(t + 1, i);
        return match(t + 1, i + 1);
      case Kind::DosDot:
        if (i == n) return match(t + 1, i);
        return name_[i] == L'.' && match(t + 1, i + 1);
    }
    return false;
  }

  std::vector<Token> tokens_;
  std::wstring_view name_;
  size_t lastDot_;
  std::vector<char> memo_;
};

}  // namespace

bool matchesDosWildcard(std::wstring_view pattern, std::wstring_view name) {
  if (pattern.size() > kLongestName) return false;  // also bounds the matcher's table
  Matcher matcher(translate(pattern), name);
  return matcher.match(0, 0);
}

}  // namespace zyn::platform
