// What SOLID and TRACE share: four corners in the entity system, filled.
#pragma once

#include <string>
#include <vector>

#include "db/curves.h"
#include "db/geometry.h"
#include "db/matrix3d.h"

namespace zyn::db {

// The outline 1, 2, 4, 3: the third and fourth corners make the far edge.
bool quadrilateralEdges(const Database& db, const Object& o, std::vector<CurvePiece>& out);
bool transformQuadrilateral(Database& db, Object& o, const Matrix3d& m, const TransformOptions& options, std::string* error);

}  // namespace zyn::db
