// POLYLINE: the old-style polyline, its vertices its children.
#pragma once

#include "db/database.h"
#include "db/entities/entity_type.h"

namespace zyn::db {

// A 2D polyline's vertices are in its entity system; a 3D polyline's (flag 8), a polygon
// mesh's (16) and a polyface mesh's (64) are in the WCS.
PointSystem polylineSystem(const Object& polyline);

}  // namespace zyn::db
