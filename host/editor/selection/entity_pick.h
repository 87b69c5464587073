// Picking on the screen: the entity nearest to a picked point within the pick box.
#pragma once

#include <optional>

#include "db/object.h"
#include "editor/coordinates.h"

namespace zyn::editor {

class Editor;

// The pick box's half size in drawing units: pickbox pixels through the view's height in
// pixels (screensize) and in drawing units (viewsize).
double pickBoxHalfSize(Editor& editor);

// The visible model-space entity whose nearest point, seen in the display plane, lies within
// the square of the given half size around the point (UCS): the nearest such entity, and of
// equally near ones the one drawn last, as it lies on top.
std::optional<db::ObjectId> pickEntity(Editor& editor, const Point3& ucsPoint, double halfSize);

}  // namespace zyn::editor
