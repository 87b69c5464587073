// Text conversion shared by the slide functions.
#include "lisp/slides/slide_text.h"

#include "zyn_kernal.h"

namespace zyn::slides {

std::string narrowText(const ACHAR* text) { return TAString(text).c_str(); }

std::wstring wideText(const std::string& text) { return TUString(text.data(), text.size()).c_str(); }

std::wstring upperCased(const ACHAR* text) {
  std::wstring result = text == nullptr ? std::wstring() : std::wstring(text);
  for (wchar_t& c : result)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return result;
}

}  // namespace zyn::slides
