// Narrow text of a code page <-> wide text, through the C library's iconv tables.
#pragma once

#include <string>
#include <string_view>

namespace zyn::platform {

// Whether iconv knows the code page (for checking a --codepage setting).
bool isSupportedCodepage(std::string_view codepage);

// A byte that does not decode becomes U+FFFD; a character the code page lacks becomes '?'.
// An unknown code page converts as GBK.
std::wstring toWide(std::string_view narrow, std::string_view codepage);
std::string toNarrow(std::wstring_view wide, std::string_view codepage);

}  // namespace zyn::platform
