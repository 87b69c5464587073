// Entity names and entity lists as the entity-data built-ins make them, for the other families
// of built-ins that hand back entities (dictionaries, nested selection, entmakex).
#pragma once

#include "db/database.h"
#include "lisp/value.h"

namespace zyn::lisp {

Value enameOf(db::ObjectId id);  // nil for the null id
db::ObjectId idOfEname(const Value& name);
// What entget gives for the object, or nil.
Value entityListOf(const db::Database& d, db::ObjectId id);
// A LISP point list (x y z).
Value pointList(double x, double y, double z);
// The coordinates of a LISP point, a list of two or three numbers (z 0 when it has two);
// false for anything else.
bool pointCoordinates(const Value& v, double c[3]);

}  // namespace zyn::lisp
