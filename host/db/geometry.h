// What each entity knows of its geometry: extents, intersections with other entities, and
// how it changes under a transformation.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "db/matrix3d.h"
#include "db/ocs.h"

namespace zyn::db {

// The extents in the WCS; false for an entity without geometry (an empty block's insert).
bool entityExtents(const Database& db, const Object& entity, Extents& out);

// Which operands may be extended beyond their ends (lines to infinite lines, arcs to circles).
enum class Extend { None, This, Other, Both };
// Points where two entities cross, exact for lines, arcs, circles and polylines with bulges, in
// the WCS (plane entities whose normal is the Z axis, or its opposite).
std::vector<Point3> intersectEntities(const Database& db, const Object& a, const Object& b,
                                      Extend extend = Extend::None);

// How a transformation treats what it cannot take literally.
struct TransformOptions {
  // A mirror keeps texts (TEXT, MTEXT, ATTRIB, ATTDEF) reading left to right: their places and
  // alignments are mirrored, their letters are not reversed.
  bool readableText = false;
};

// Applies the transformation to the entity (and its vertices or attributes). False with the
// reason when the entity cannot take it (a circle scaled unevenly, a type with no geometry of
// its own the host models).
bool transformEntity(Database& db, Object& entity, const Matrix3d& m, const TransformOptions& options,
                     std::string* error = nullptr);
// The same with the options' defaults and the reason as wide text.
bool transformEntity(Database& db, Object& entity, const Matrix3d& m, std::wstring* why = nullptr);

}  // namespace zyn::db
