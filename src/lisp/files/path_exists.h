// Whether a path names anything: a file, a folder, or a match of a wildcard pattern.
#pragma once

#include "adsdef.h"

namespace zyn::files {

// True when a folder search for the path finds at least one entry.
bool PathExists(const ACHAR* path);

}  // namespace zyn::files
