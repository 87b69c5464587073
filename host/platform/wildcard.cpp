// The host's wildcard matching: # @ . * ? ~ [...] [~...], the back-quote escape, and
// comma-separated alternatives.
#include "platform/wildcard.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include <locale.h>
#include <wctype.h>

namespace zyn::platform {

namespace {

// One pattern element; every element but kStar consumes exactly one character.
struct Element {
  enum Kind { kLiteral, kAny, kDigit, kAlpha, kNonAlnum, kSet, kStar };
  Element(Kind k, wchar_t c = 0) : kind(k), ch(c) {}
  Kind kind;
  wchar_t ch;                                       // kLiteral
  bool negated = false;                             // kSet: [~...]
  std::vector<std::pair<wchar_t, wchar_t>> ranges;  // kSet: a single character is the range c-c
};

struct Alternative {
  bool negated = false;  // a leading ~
  std::vector<Element> elements;
};

// Letters beyond ASCII (Chinese, accented Latin, ...) count as letters as they do on the
// host's platform, so the classification uses Unicode tables, never the process's locale.
locale_t unicodeClassification() {
  static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return loc;
}

bool isAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool isLetter(wchar_t c) {
  if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
  if (c < 0x80) return false;
  locale_t loc = unicodeClassification();
  return loc != static_cast<locale_t>(0) && iswalpha_l(static_cast<wint_t>(c), loc);
}

bool matchesElement(const Element& e, wchar_t c) {
  switch (e.kind) {
    case Element::kLiteral: return c == e.ch;
    case Element::kAny: return true;
    case Element::kDigit: return isAsciiDigit(c);
    case Element::kAlpha: return isLetter(c);
    case Element::kNonAlnum: return !isAsciiDigit(c) && !isLetter(c);
    case Element::kSet: {
      bool in = false;
      for (auto [lo, hi] : e.ranges) {
        if (c >= lo && c <= hi) {
          in = true;
          break;
        }
      }
      return in != e.negated;
    }
    case Element::kStar: return false;
  }
  return false;
}

// Parses a bracket expression starting just after '['. On success sets *pos past ']'. A
// bracket that never closes is not a set: the '[' is then taken as a literal character.
// Inside, '`' escapes the next character (so "`]" and "`-" are members) and an unescaped '-'
// between two members makes a range; a '-' at either end is a member.
bool parseSet(std::wstring_view p, size_t* pos, Element* out) {
  size_t i = *pos;
  Element e{Element::kSet};
  if (i < p.size() && p[i] == L'~') {
    e.negated = true;
    ++i;
  }
  std::vector<wchar_t> members;
  std::vector<bool> rangeDash;  // per member: an unescaped '-'
  bool closed = false;
  while (i < p.size()) {
    wchar_t c = p[i++];
    if (c == L']') {  // "[]" and "[~]" are empty: the first matches nothing, the second anything
      closed = true;
      break;
    }
    bool escaped = false;
    if (c == L'`' && i < p.size()) {
      c = p[i++];
      escaped = true;
    }
    members.push_back(c);
    rangeDash.push_back(!escaped && c == L'-');
  }
  if (!closed) return false;
  for (size_t k = 0; k < members.size(); ++k) {
    if (k + 2 < members.size() && rangeDash[k + 1]) {
      if (members[k] <= members[k + 2]) e.ranges.emplace_back(members[k], members[k + 2]);
      k += 2;  // a reversed range such as z-a holds nothing
      continue;
    }
    e.ranges.emplace_back(members[k], members[k]);
  }
  *out = std::move(e);
  *pos = i;
  return true;
}

// Splits the pattern at commas that are neither escaped nor inside a bracket expression. A '~'
// at the start of an alternative negates that alternative alone; elsewhere it is literal.
std::vector<Alternative> compile(std::wstring_view p) {
  std::vector<Alternative> alts(1);
  size_t i = 0;
  bool atStart = true;
  while (i < p.size()) {
    Alternative& alt = alts.back();
    wchar_t c = p[i];
    if (atStart && c == L'~') {
      alt.negated = true;
      atStart = false;
      ++i;
      continue;
    }
    atStart = false;
    switch (c) {
      case L',':
        alts.emplace_back();
        atStart = true;
        ++i;
        continue;
      case L'`':
        // The character after the quote stands for itself; a quote at the very end as well.
        if (i + 1 < p.size()) ++i;
        alt.elements.push_back({Element::kLiteral, p[i]});
        ++i;
        continue;
      case L'*':
        // Runs of stars are one star: this keeps the matcher's work linear in the pattern.
        if (alt.elements.empty() || alt.elements.back().kind != Element::kStar)
          alt.elements.push_back({Element::kStar});
        ++i;
        continue;
      case L'?': alt.elements.push_back({Element::kAny}); ++i; continue;
      case L'#': alt.elements.push_back({Element::kDigit}); ++i; continue;
      case L'@': alt.elements.push_back({Element::kAlpha}); ++i; continue;
      case L'.': alt.elements.push_back({Element::kNonAlnum}); ++i; continue;
      case L'[': {
        size_t pos = i + 1;
        Element set{Element::kSet};
        if (parseSet(p, &pos, &set)) {
          alt.elements.push_back(std::move(set));
          i = pos;
        } else {
          alt.elements.push_back({Element::kLiteral, L'['});
          ++i;
        }
        continue;
      }
      default: alt.elements.push_back({Element::kLiteral, c}); ++i; continue;
    }
  }
  return alts;
}

// Greedy matching with one resume point at the last star seen: when a later element fails,
// that star takes one more character and matching resumes after it. Earlier stars never need
// to be revisited, so the work is at most |text| x |elements|, whatever the pattern.
bool matchElements(std::wstring_view s, const std::vector<Element>& el) {
  size_t si = 0, ei = 0;
  size_t starElement = SIZE_MAX, starText = 0;
  while (si < s.size()) {
    if (ei < el.size() && el[ei].kind == Element::kStar) {
      starElement = ei++;
      starText = si;
      continue;
    }
    if (ei < el.size() && matchesElement(el[ei], s[si])) {
      ++si;
      ++ei;
      continue;
    }
    if (starElement == SIZE_MAX) return false;
    ei = starElement + 1;
    si = ++starText;
  }
  while (ei < el.size() && el[ei].kind == Element::kStar) ++ei;
  return ei == el.size();
}

}  // namespace

bool wildcardMatch(std::wstring_view text, std::wstring_view pattern) {
  for (const Alternative& alt : compile(pattern)) {
    if (matchElements(text, alt.elements) != alt.negated) return true;
  }
  return false;
}

}  // namespace zyn::platform
