#include "lisp/letter_case.h"

#include <cwctype>

namespace zyn::lisp {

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
