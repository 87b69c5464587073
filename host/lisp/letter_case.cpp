#include "lisp/letter_case.h"

#include <cwctype>

namespace zyn::lisp {

namespace {

// towupper of one character; ASCII, by far the most common in names, without the library call.
wchar_t upperChar(wchar_t c) {
  if (c < 0x80) return c >= L'a' && c <= L'z' ? wchar_t(c - (L'a' - L'A')) : c;
  return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

}  // namespace

void upperInto(std::wstring_view s, std::wstring& out) {
  out.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = upperChar(s[i]);
}

std::wstring toUpper(std::wstring_view s) {
  std::wstring out;
  upperInto(s, out);
  return out;
}

std::wstring toLower(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

}  // namespace zyn::lisp
