// INSERT: a block reference.
#pragma once

#include "db/database.h"
#include "db/matrix3d.h"

namespace zyn::db {

// The transformation the reference applies to its block's entities: the block's base point to
// the insertion point, scaled, turned and laid into the reference's entity system.
Matrix3d insertMatrix(const Database& db, const Object& insert);

}  // namespace zyn::db
