// Text built-ins: strcase atoi atof distof angtos angtof chr ascii wcmatch, the vl-string-...
// family, and vl-prin1-to-string vl-princ-to-string. Positions count UTF-16 code units, as
// LISP programs count characters.
#include <cwchar>
#include <cwctype>
#include <locale>
#include <string>

#include "acedads.h"
#include "acutads.h"
#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "lisp/unit_text.h"
#include "lisp/utf16_text.h"
#include "platform/wildcard.h"

namespace zyn::lisp {

namespace {

// A short system variable, or the fallback when it cannot be read.
int shortVariable(const Args& args, const wchar_t* name, int fallback) {
  resbuf rb{};
  if (args.interp().editor.sysvars().get(name, &rb) != RTNORM) return fallback;
  if (rb.restype == RTSHORT) return rb.resval.rint;
  if (rb.restype == RTLONG) return rb.resval.rlong;
  if (rb.restype == RTSTR) acdbFree(rb.resval.rstring);
  return fallback;
}

// Case tables for every script, whatever the program's own locale is.
const std::ctype<wchar_t>& letterCases() {
  static const std::locale locale = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

// Letters change case; other characters (Chinese among them) stay as they are.
Value strcaseOf(Args& args) {
  args.expect(1, 2);
  std::wstring text = args.string(0);
  bool lower = args.has(1) && !args[1].isNil();
  const std::ctype<wchar_t>& cases = letterCases();
  if (lower)
    cases.tolower(text.data(), text.data() + text.size());
  else
    cases.toupper(text.data(), text.data() + text.size());
  return makeString(std::move(text));
}

// The leading integer of the text, as the C library's atoi reads it; 0 when there is none.
Value atoiOf(Args& args) {
  args.expect(1);
  const std::wstring& text = args.string(0);
  wchar_t* end = nullptr;
  long long v = std::wcstoll(text.c_str(), &end, 10);
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return Value::integer(static_cast<int32_t>(v));
}

// The leading real of the text; 0.0 when there is none.
Value atofOf(Args& args) {
  args.expect(1);
  const std::wstring& text = args.string(0);
  size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  // Only decimal notation: the C library would also read hexadecimal, "inf" and "nan".
  size_t j = i;
  if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) ++j;
  if (j >= text.size() || !(std::iswdigit(static_cast<wint_t>(text[j])) || text[j] == L'.')) return Value::real(0.0);
  std::wstring digits;
  for (size_t k = i; k < text.size() && (std::iswdigit(static_cast<wint_t>(text[k])) || std::wcschr(L"+-.eE", text[k])); ++k)
    digits += text[k];
  wchar_t* end = nullptr;
  double v = std::wcstod(digits.c_str(), &end);
  return Value::real(v);
}

int unitMode(const Args& args, size_t i, const wchar_t* variable, int low, int high) {
  if (!args.has(i) || args[i].isNil()) return shortVariable(args, variable, low);
  int mode = args.integer(i);
  if (mode < low || mode > high) raiseBadValue(L"unit mode", args[i]);
  return mode;
}

// distof and angtof: (fn text [mode]) read in the mode given, else in the variable's.
template <typename Parse>
Value textToReal(Args& args, const wchar_t* variable, int low, int high, Parse parse) {
  args.expect(1, 2);
  const std::wstring& text = args.string(0);
  int mode = unitMode(args, 1, variable, low, high);
  std::optional<double> v = parse(text, mode);
  return v ? Value::real(*v) : Value();
}

Value distofOf(Args& args) { return textToReal(args, L"lunits", 1, 5, textToDistance); }

Value angtosOf(Args& args) {
  args.expect(1, 3);
  double angle = args.number(0);
  int mode = unitMode(args, 1, L"aunits", 0, 4);
  int precision = shortVariable(args, L"auprec", 0);
  if (args.has(2) && !args[2].isNil()) {
    precision = args.integer(2);
    if (precision < 0) raiseBadValue(L"non-negative", args[2]);
    if (precision > 8) precision = 8;
  }
  return makeString(angleToText(angle, mode, precision));
}

Value angtofOf(Args& args) { return textToReal(args, L"aunits", 0, 4, textToAngle); }

// The character of a code; a code above 0xFFFF is a character of its own.
Value chrOf(Args& args) {
  args.expect(1);
  int32_t code = args.integer(0);
  if (code == 0) return makeString(L"");
  if (code < 0 || code > 0x10FFFF) raiseBadValue(L"character code", args[0]);
  return makeString(std::wstring(1, static_cast<wchar_t>(code)));
}

// The code of the first character (its first UTF-16 unit); 0 for the empty string.
Value asciiOf(Args& args) {
  args.expect(1);
  std::u16string units = toUtf16Units(args.string(0));
  return Value::integer(units.empty() ? 0 : units[0]);
}

Value wcmatchOf(Args& args) {
  args.expect(2);
  return truth(platform::wildcardMatch(args.string(0), args.string(1)));
}

// The start position (from 0) of an optional argument, in code units.
size_t startArg(const Args& args, size_t i) {
  if (!args.has(i) || args[i].isNil()) return 0;
  int32_t start = args.integer(i);
  return start < 0 ? 0 : static_cast<size_t>(start);
}

Value vlStringSearchOf(Args& args) {
  args.expect(2, 3);
  std::u16string pattern = toUtf16Units(args.string(0));
  std::u16string text = toUtf16Units(args.string(1));
  size_t start = startArg(args, 2);
  if (start > text.size()) return Value();
  size_t at = text.find(pattern, start);
  return at == std::u16string::npos ? Value() : Value::integer(static_cast<int32_t>(at));
}

// The first occurrence of the pattern at or after the start is replaced.
Value vlStringSubstOf(Args& args) {
  args.expect(3, 4);
  std::u16string replacement = toUtf16Units(args.string(0));
  std::u16string pattern = toUtf16Units(args.string(1));
  std::u16string text = toUtf16Units(args.string(2));
  size_t start = startArg(args, 3);
  if (start > text.size()) return args[2];
  size_t at = text.find(pattern, start);
  if (at == std::u16string::npos) return args[2];
  text.replace(at, pattern.size(), replacement);
  return makeString(fromUtf16Units(text));
}

enum Sides { kLeft = 1, kRight = 2 };

// Characters of the set are removed from the chosen ends.
Value trim(Args& args, int sides) {
  args.expect(2);
  const std::wstring& set = args.string(0);
  const std::wstring& text = args.string(1);
  size_t b = 0, e = text.size();
  if (sides & kLeft)
    while (b < e && set.find(text[b]) != std::wstring::npos) ++b;
  if (sides & kRight)
    while (e > b && set.find(text[e - 1]) != std::wstring::npos) --e;
  return makeString(text.substr(b, e - b));
}
Value vlStringTrimOf(Args& args) { return trim(args, kLeft | kRight); }
Value vlStringLeftTrimOf(Args& args) { return trim(args, kLeft); }
Value vlStringRightTrimOf(Args& args) { return trim(args, kRight); }

// Each character of the source set becomes the character at the same place of the destination
// set; one past the destination's end becomes its last character.
Value vlStringTranslateOf(Args& args) {
  args.expect(3);
  const std::wstring& from = args.string(0);
  const std::wstring& to = args.string(1);
  std::wstring text = args.string(2);
  for (wchar_t& c : text) {
    size_t at = from.find(c);
    if (at == std::wstring::npos || to.empty()) continue;
    c = at < to.size() ? to[at] : to.back();
  }
  return makeString(std::move(text));
}

Value vlStringToListOf(Args& args) {
  args.expect(1);
  ListBuilder out;
  for (char16_t u : toUtf16Units(args.string(0))) out.add(Value::integer(u));
  return out.take();
}

Value vlListToStringOf(Args& args) {
  args.expect(1);
  const Value& list = args.list(0);
  if (listLength(list) < 0) raiseBadType(messages::kListp, list);
  std::u16string units;
  for (const Value* p = &list; p->isCons(); p = &cdr(*p)) {
    const Value& code = car(*p);
    if (code.type() != Type::Int) raiseBadType(messages::kFixnump, code);
    if (code.asInt() < 0 || code.asInt() > 0xFFFF) raiseBadValue(L"character code", code);
    units += static_cast<char16_t>(code.asInt());
  }
  return makeString(fromUtf16Units(units));
}

Value vlPrin1ToStringOf(Args& args) {
  args.expect(1);
  return makeString(prin1Text(args[0]));
}

Value vlPrincToStringOf(Args& args) {
  args.expect(1);
  return makeString(princText(args[0]));
}

}  // namespace

ZYN_LISP_BUILTIN(L"strcase", strcaseOf);
ZYN_LISP_BUILTIN(L"atoi", atoiOf);
ZYN_LISP_BUILTIN(L"atof", atofOf);
ZYN_LISP_BUILTIN(L"distof", distofOf);
ZYN_LISP_BUILTIN(L"angtos", angtosOf);
ZYN_LISP_BUILTIN(L"angtof", angtofOf);
ZYN_LISP_BUILTIN(L"chr", chrOf);
ZYN_LISP_BUILTIN(L"ascii", asciiOf);
ZYN_LISP_BUILTIN(L"wcmatch", wcmatchOf);
ZYN_LISP_BUILTIN(L"vl-string-search", vlStringSearchOf);
ZYN_LISP_BUILTIN(L"vl-string-subst", vlStringSubstOf);
ZYN_LISP_BUILTIN(L"vl-string-trim", vlStringTrimOf);
ZYN_LISP_BUILTIN(L"vl-string-left-trim", vlStringLeftTrimOf);
ZYN_LISP_BUILTIN(L"vl-string-right-trim", vlStringRightTrimOf);
ZYN_LISP_BUILTIN(L"vl-string-translate", vlStringTranslateOf);
ZYN_LISP_BUILTIN(L"vl-string->list", vlStringToListOf);
ZYN_LISP_BUILTIN(L"vl-list->string", vlListToStringOf);
ZYN_LISP_BUILTIN(L"vl-prin1-to-string", vlPrin1ToStringOf);
ZYN_LISP_BUILTIN(L"vl-princ-to-string", vlPrincToStringOf);

}  // namespace zyn::lisp
