// Coordinate systems of the editor: frames given by an origin and three axes in the WCS, the
// UCS, the display system and the entity systems of the arbitrary-axis rule.
#pragma once

#include "db/vector3.h"

namespace zyn::editor {

using db::Point3;

using db::operator+;
using db::operator-;
using db::operator*;
using db::cross;
using db::dot;
using db::length;
using db::unit;

// A right-handed system: its origin and unit axes, all in the WCS.
struct Frame {
  Point3 origin{0, 0, 0};
  Point3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

  // A point (or, with displacement, a vector) of this system in the WCS, and back.
  Point3 toWorld(const Point3& p, bool displacement = false) const;
  Point3 fromWorld(const Point3& p, bool displacement = false) const;
};

// The system of an origin, an X direction and a direction in the XY plane (the UCS variables).
Frame frameFromAxes(const Point3& origin, const Point3& xDir, const Point3& yDir);
// The entity coordinate system of an extrusion direction (origin at the WCS origin).
Frame ocsFrame(const Point3& normal);
// The display system: origin at the target, Z along the view direction, X turned by the twist.
Frame dcsFrame(const Point3& target, const Point3& viewDir, double twist);

}  // namespace zyn::editor
