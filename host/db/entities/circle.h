// What CIRCLE and ARC share: a centre and radius in the entity system.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "db/geometry.h"
#include "db/matrix3d.h"
#include "db/type_spec.h"

namespace zyn::db {

// The AcDbCircle fields: thickness, centre, radius and extrusion.
std::vector<FieldSpec> circleFields();
// Moves the centre, scales the radius and turns the plane; an arc's end angles follow its ends.
bool transformCircular(Database& db, Object& o, const Matrix3d& m, const TransformOptions& options, std::string* error);

}  // namespace zyn::db
