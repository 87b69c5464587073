// Coordinate systems of the editor.
#include "editor/coordinates.h"

#include <cmath>

#include "db/geometry.h"

namespace zyn::editor {

Point3 Frame::toWorld(const Point3& p, bool displacement) const {
  Point3 v = p.x * x + p.y * y + p.z * z;
  return displacement ? v : origin + v;
}

Point3 Frame::fromWorld(const Point3& p, bool displacement) const {
  const Point3 v = displacement ? p : p - origin;
  return {dot(v, x), dot(v, y), dot(v, z)};
}

Frame frameFromAxes(const Point3& origin, const Point3& xDir, const Point3& yDir) {
  Frame f;
  f.origin = origin;
  f.x = unit(xDir);
  f.z = unit(cross(f.x, yDir));
  // The Y axis is made square to X even when the stored direction is slightly off.
  f.y = cross(f.z, f.x);
  return f;
}

Frame ocsFrame(const Point3& normal) {
  Frame f;
  f.z = unit(normal);
  db::ocsAxes(f.z, f.x, f.y);
  return f;
}

Frame dcsFrame(const Point3& target, const Point3& viewDir, double twist) {
  Frame f = ocsFrame(viewDir);
  f.origin = target;
  // A twist turns the view clockwise on the screen, so the display axes turn the other way.
  const double c = std::cos(-twist), s = std::sin(-twist);
  const Point3 x = c * f.x + s * f.y;
  const Point3 y = c * f.y - s * f.x;
  f.x = x;
  f.y = y;
  return f;
}

}  // namespace zyn::editor
