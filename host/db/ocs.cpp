// The arbitrary-axis rule.
#include "db/ocs.h"

#include <cmath>

#include "db/vector3.h"

namespace zyn::db {

namespace {
constexpr Point3 kZAxis{0, 0, 1};
bool isWorldZ(const Point3& n) { return n.x == 0 && n.y == 0 && n.z > 0; }
}  // namespace

void ocsAxes(const Point3& normal, Point3& xAxis, Point3& yAxis) {
  // What the rule below gives for the world's Z, without the square roots.
  if (normal == kZAxis) {
    xAxis = {1, 0, 0}, yAxis = {0, 1, 0};
    return;
  }
  const Point3 n = unitOr(normal, kZAxis);
  if (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64) xAxis = unit(cross({0, 1, 0}, n));
  else xAxis = unit(cross(kZAxis, n));
  yAxis = unit(cross(n, xAxis));
}

Point3 ocsToWcs(const Point3& p, const Point3& normal) {
  if (isWorldZ(normal)) return p;
  Point3 ax, ay;
  ocsAxes(normal, ax, ay);
  return p.x * ax + p.y * ay + p.z * unitOr(normal, kZAxis);
}

Point3 wcsToOcs(const Point3& p, const Point3& normal) {
  if (isWorldZ(normal)) return p;
  Point3 ax, ay;
  ocsAxes(normal, ax, ay);
  return {dot(p, ax), dot(p, ay), dot(p, unitOr(normal, kZAxis))};
}

Point3 extrusionOf(const Object& entity) { return unitOr(entity.point(210, kZAxis), kZAxis); }

}  // namespace zyn::db
