// UTF-8 <-> wide text for what the host shows a person and reads from its own sources.
#pragma once

#include <string>
#include <string_view>

namespace zyn {

std::string toUtf8(std::wstring_view wide);
// Appends the UTF-8 of the wide text to `out`.
void appendUtf8(std::string& out, std::wstring_view wide);
// Invalid sequences become U+FFFD.
std::wstring fromUtf8(std::string_view utf8);
bool isValidUtf8(std::string_view bytes);
// The text of bytes that are valid UTF-8 all through, in one pass; false at the first sequence
// that is not (`out` then holds nothing of use).
bool decodeValidUtf8(std::string_view utf8, std::wstring& out);

}  // namespace zyn
