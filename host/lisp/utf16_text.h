// Wide text as UTF-16 code units, the units LISP programs count characters and positions in.
#pragma once

#include <string>
#include <string_view>

namespace zyn::lisp {

std::u16string toUtf16Units(std::wstring_view text);
// A surrogate pair becomes its character again; a lone half stays as it is.
std::wstring fromUtf16Units(std::u16string_view units);

}  // namespace zyn::lisp
