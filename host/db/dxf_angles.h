// Angles that a DXF file holds in degrees while entity lists (entget, entmake) hold radians.
#pragma once

#include <string_view>

#include "db/group.h"

namespace zyn::db {

// Is this group of this type an angle in degrees in a file? (ARC 50 and 51, TEXT 50, ...;
// MTEXT and ELLIPSE keep radians in the file too, and so are not listed.)
bool isDegreesInFile(std::wstring_view type, int code);
// Does the type have any such group?
bool hasDegreesInFile(std::wstring_view type);

// The groups of a modelled object as a file holds them, and back.
void anglesToRadians(std::wstring_view type, Groups& groups);
void anglesToDegrees(std::wstring_view type, Groups& groups);

}  // namespace zyn::db
