// LISP functions on strings: substring and length in UTF-16 characters, hidden double quotes,
// and a wildcard match that ignores case.
#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <string>

#include "acedads.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/utf16.h"
#include "lisp/values/values_functions.h"

namespace zyn::values {

using zyn::common::stringArgument;
using zyn::common::clampedIntArgument;
using zyn::common::utf16Length;
using zyn::common::utf16Slice;

namespace {

// Stands for a double quote while a string passes where a quote would end it.
constexpr wchar_t kHiddenQuote = L'\x0001';

std::wstring replaced(std::wstring text, wchar_t from, wchar_t to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

std::wstring upperCased(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}

}  // namespace

// (kx_substr string [first [count]]): first is 1-based; a missing first starts at 1 and a
// missing count runs to the end of the string.
int lsp_kx_substr(resbuf* args) {
  const ACHAR* text = stringArgument(args);
  if (text == nullptr) return RTNORM;

  const resbuf* node = args->rbnext;
  int first = 1;
  if (clampedIntArgument(node, &first)) node = node->rbnext;
  int count = 0;
  const bool countGiven = clampedIntArgument(node, &count);

  const std::size_t begin = first < 1 ? 0 : static_cast<std::size_t>(first) - 1;
  const std::size_t length = !countGiven ? utf16Length(text) : count < 0 ? 0 : static_cast<std::size_t>(count);
  acedRetStr(utf16Slice(text, begin, length).c_str());
  return RTNORM;
}

int lsp_kx_strlen(resbuf* args) {
  const ACHAR* text = stringArgument(args);
  if (text == nullptr) return RTNORM;
  acedRetInt(static_cast<int>(utf16Length(text)));
  return RTNORM;
}

int lsp_mkstr1(resbuf* args) {
  const ACHAR* text = stringArgument(args);
  if (text == nullptr) return RTNORM;
  acedRetStr(replaced(text, L'"', kHiddenQuote).c_str());
  return RTNORM;
}

// A number instead of a string comes back as a 16-bit integer.
int lsp_mkstr2(resbuf* args) {
  if (const ACHAR* text = stringArgument(args)) {
    acedRetStr(replaced(text, kHiddenQuote, L'"').c_str());
    return RTNORM;
  }
  int number = 0;
  if (clampedIntArgument(args, &number)) acedRetInt(static_cast<int16_t>(number));
  return RTNORM;
}

int lsp_KxWcMatch(resbuf* args) {
  const ACHAR* text = stringArgument(args);
  const ACHAR* pattern = text != nullptr ? stringArgument(args->rbnext) : nullptr;
  if (pattern == nullptr) return RTNORM;

  const std::wstring upperText = upperCased(text);
  const std::wstring upperPattern = upperCased(pattern);
  if (acutWcMatch(upperText.c_str(), upperPattern.c_str()) == RTNORM) {
    acedRetT();
  } else {
    acedRetNil();
  }
  return RTNORM;
}

}  // namespace zyn::values
