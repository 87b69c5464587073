// The add-on's folders, found from the host's support search path (ACADPREFIX), by selector:
// 0 the root, 2 the system folder, 3 the LISP programs, 4 the drawing library, 5 the second
// drawing library.
#pragma once

// Copies the folder into the caller's buffer of 260 wide characters (the empty string when the
// search path cannot be read) and tells whether the search path could be read.
bool zynpath(char selector, wchar_t* folder);
