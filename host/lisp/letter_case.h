// Whole-string letter case, as the built-ins and the keyword lists above them compare names.
#pragma once

#include <cwctype>
#include <string>
#include <string_view>

namespace zyn::lisp {

// towupper of one character; ASCII, by far the most common in names, without the library call.
inline wchar_t upperChar(wchar_t c) {
  if (c < 0x80) return c >= L'a' && c <= L'z' ? wchar_t(c - (L'a' - L'A')) : c;
  return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

std::wstring toUpper(std::wstring_view s);
// The same into storage the caller keeps, so that a loop of names reuses it.
void upperInto(std::wstring_view s, std::wstring& out);
std::wstring toLower(std::wstring_view s);

}  // namespace zyn::lisp
