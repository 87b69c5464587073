// Wide strings measured and cut in UTF-16 code units, as LISP programs count characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The number of UTF-16 code units of the text: a character above U+FFFF counts two.
std::size_t utf16Length(std::wstring_view text);

// The units [begin, begin + count) of the text, clipped to its end. A surrogate pair cut in
// half leaves U+FFFD in place of the half that was kept.
std::wstring utf16Slice(std::wstring_view text, std::size_t begin, std::size_t count);
