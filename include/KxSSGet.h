// The splitter of comma-separated name lists that the model-space filter selection uses.
#pragma once

#include "afxcoll.h"
#include "zyn3_export.h"

// Appends the items of src, split at each comma and trimmed of white space at both ends, to
// list (empty items too); false, list untouched, for a null or empty src.
ZYN3_EXPORT bool KxGetStringList(const wchar_t* src, CStringList& list);
