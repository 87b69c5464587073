// Picking on the screen: the entity nearest to a picked point within the pick box, and the
// running object snaps applied to a picked point.
#pragma once

#include <optional>

#include "db/object.h"
#include "editor/coordinates.h"

namespace zyn::editor {

class Editor;

// The pick box's half size in drawing units: pickbox pixels through the view's height in
// pixels (screensize) and in drawing units (viewsize).
double pickBoxHalfSize(Editor& editor);

// The visible entity of the current space whose nearest point, seen in the display system,
// lies within the square of the given half size around the point (UCS); the nearest such
// entity, and of equally near ones the one drawn last, as it lies on top.
std::optional<db::ObjectId> pickEntity(Editor& editor, const Point3& ucsPoint, double halfSize);

// A picked point moved by the running object snaps (osmode), unless none is set. Until the
// host's object snaps are built, a set osmode leaves the point as picked and says so once.
Point3 applyRunningSnaps(Editor& editor, const Point3& ucsPoint);

}  // namespace zyn::editor
