// File-name comparison as the Windows file system does it: letter case ignored, DOS wildcards.
#pragma once

#include <cstddef>
#include <string_view>

namespace zyn::platform {

// The character as the file system compares it (upper case).
wchar_t foldCase(wchar_t c);
bool equalsIgnoringCase(std::wstring_view a, std::wstring_view b);
// Case-insensitive ordering, the order in which a folder search lists its entries.
bool lessIgnoringCase(std::wstring_view a, std::wstring_view b);

bool hasWildcards(std::wstring_view pattern);
// Whether name matches the pattern of a folder search: `*` any run of characters, `?` one
// character, with the DOS rules that let "*.*" match every name (also one without a dot),
// "*." and "name." match a name without extension, and a `?` before a dot or at the end
// match nothing there ("a?.txt" matches "a.txt"). Letter case is ignored. A pattern longer
// than the longest name an entry can have (kLongestName characters) matches nothing.
constexpr std::size_t kLongestName = 255;
bool matchesDosWildcard(std::wstring_view pattern, std::wstring_view name);

}  // namespace zyn::platform
