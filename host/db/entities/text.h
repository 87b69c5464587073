// What TEXT, ATTDEF and ATTRIB share: the text part of their tables and their geometry.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "db/geometry.h"
#include "db/matrix3d.h"
#include "db/type_spec.h"

namespace zyn::db {

// The AcDbText fields; an attribute's value may be left out, a text's may not.
std::vector<FieldSpec> textFields(bool valueRequired);
// The box of the text: a height high and, without the font, a height wide a character.
bool textExtents(const Object& o, Extents& out);
// Moves the placement points, scales height and width and turns the rotation; a mirror turns
// the text upside down.
bool transformText(Database& db, Object& o, const Matrix3d& m, const TransformOptions& options, std::string* error);

}  // namespace zyn::db
