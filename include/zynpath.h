// The add-on's folders, found from the host's support search path (ACADPREFIX), by selector:
// 0 the root, 2 the system folder, 3 the LISP programs, 4 the drawing library, 5 the second
// drawing library; any other selector gives the empty text.
#pragma once

#include "afxstr.h"
#include "zyn3_export.h"

// The size in wide characters, terminator included, of the buffer the second form fills.
constexpr int kZynPathBufferSize = 260;

// Assigns the folder (possibly the empty text) and returns true; returns false and leaves the
// string as it was when the search path cannot be read.
ZYN3_EXPORT bool zynpath(char selector, CString& folder);

// The same into the caller's buffer of kZynPathBufferSize wide characters: the empty text on
// failure, and also for a folder too long for the buffer, which is never cut. Returns what
// the first form returns.
ZYN3_EXPORT bool zynpath(char selector, wchar_t* folder);

// The folder that holds the first search-path entry: the text before the first ";" (none when
// there is no ";"), up to its last backslash (none when there is no backslash).
ZYN3_EXPORT CString KxGetInstallDir();
