// What an R12 (AC1009) file can hold: its entity types and the group codes of its objects.
#pragma once

#include <string_view>

#include "db/group.h"

namespace zyn::io {

// LINE, CIRCLE, POLYLINE, INSERT, DIMENSION, ... (the types R12 knew).
bool isR12EntityType(std::wstring_view type);
// The groups of an object's body that an R12 reader knows: no subclass markers, no pointers,
// no codes of later versions (line weights, true colours, plot styles).
db::Groups r12Body(const db::Groups& body);
// A header variable whose groups R12 has.
bool isR12HeaderValue(const db::Groups& groups);

}  // namespace zyn::io
