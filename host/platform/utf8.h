// UTF-8 <-> wide text for what the host shows a person and reads from its own sources.
#pragma once

#include <string>
#include <string_view>

namespace zyn {

std::string toUtf8(std::wstring_view wide);
// Invalid sequences become U+FFFD.
std::wstring fromUtf8(std::string_view utf8);
bool isValidUtf8(std::string_view bytes);

}  // namespace zyn
