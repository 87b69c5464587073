// Whole-string letter case, as the built-ins and the keyword lists above them compare names.
#pragma once

#include <string>
#include <string_view>

namespace zyn::lisp {

std::wstring toUpper(std::wstring_view s);
// The same into storage the caller keeps, so that a loop of names reuses it.
void upperInto(std::wstring_view s, std::wstring& out);
std::wstring toLower(std::wstring_view s);

}  // namespace zyn::lisp
