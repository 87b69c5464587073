// Parallel copies of lines, arcs, circles and light polylines, as entity groups ready for
// entmake: the offset command's toward a side point, and the object model's by a signed distance.
#pragma once

#include <optional>
#include <string>

#include "db/entity_data.h"

namespace zyn::editor {

// The offset groups of the entity toward the side point (WCS) at the distance, or at the
// point's own distance when there is none; nothing for an entity that cannot be offset so.
std::optional<db::Groups> offsetGroups(const db::Groups& data, const db::Point3& sideWorld, std::optional<double> dist);

// The offset at a signed distance: positive makes a circle or arc larger and a closed path's
// copy lie outside it; where no side is smaller (a line, a straight path) positive goes toward
// larger x (larger y for an upright one). Nothing (and why in error) for a distance of zero,
// a copy that would vanish, or an entity of another type.
std::optional<db::Groups> offsetByDistance(const db::Groups& data, double distance, std::string* error = nullptr);

}  // namespace zyn::editor
