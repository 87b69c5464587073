// Wide strings measured and cut in UTF-16 code units, as LISP programs count characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zyn::common {

// The UTF-16 code units of one wide character: 2 above U+FFFF (up to U+10FFFF), else 1. A value
// beyond U+10FFFF is no character; it stands as one replacement unit.
std::size_t utf16UnitsOf(wchar_t c);

// The number of UTF-16 code units of the text.
std::size_t utf16Length(std::wstring_view text);

// The units [begin, begin + count) of the text, clipped to its end. A surrogate pair cut in
// half by either end leaves a U+FFFD in its place.
std::wstring utf16Slice(std::wstring_view text, std::size_t begin, std::size_t count);

// The longest start of the text that is at most units UTF-16 code units long: a character that
// does not fit whole is left out.
std::wstring utf16Prefix(std::wstring_view text, std::size_t units);

}  // namespace zyn::common
