// The add-on's folders, found from the host's support search path (ACADPREFIX) by a selector:
// 0 the root, 2 the system folder, 3 the LISP programs, 4 the drawing library, 5 the second
// drawing library. Shared by the product-folder functions and the dimension setup.
#pragma once

#include <string>

#include "adsdef.h"

namespace zyn::files {

// The folder for the selector (the empty text when the search path does not begin with the
// add-on's system folder), or null when ACADPREFIX cannot be read; then the message
// "\nGet acadprefix var error!" has been printed. The text stays valid until the next call.
const ACHAR* ProductFolder(signed char selector);

// The same resolution into *folder; false (and the message) when ACADPREFIX cannot be read.
bool resolveProductFolder(signed char selector, std::wstring* folder);

// ACADPREFIX as the host gives it; false when it cannot be read (no message).
bool readSearchPath(std::wstring* prefix);

}  // namespace zyn::files
