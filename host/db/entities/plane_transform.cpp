// Planes under transformations.
#include "db/entities/plane_transform.h"

#include <algorithm>
#include <cmath>

#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

bool isPlanarZ(const Point3& n) { return std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12; }

bool isMirror(const Matrix3d& m) {
  const Point3 x = m.vector({1, 0, 0}), y = m.vector({0, 1, 0}), z = m.vector({0, 0, 1});
  return dot(cross(x, y), z) < 0;
}

bool mirrorReadsBackward(const Point3& dir, const Point3& mirroredDir) {
  return dot(unit(dir), unit(mirroredDir)) < 1e-9;
}

PlaneMap planeMap(const Matrix3d& m, const Point3& n) {
  Point3 ax, ay;
  ocsAxes(n, ax, ay);
  const Point3 mx = m.vector(ax), my = m.vector(ay);
  PlaneMap pm;
  const double lx = length(mx), ly = length(my);
  pm.scale = lx;
  pm.even = std::fabs(lx - ly) <= 1e-9 * std::max(lx, ly) && std::fabs(dot(mx, my)) <= 1e-9 * lx * ly;
  Point3 nn = unitOr(cross(mx, my), {0, 0, 1});
  pm.flipped = false;
  if (isPlanarZ(n) && isPlanarZ(nn) && nn.z * n.z < 0) {
    pm.flipped = true;
    nn = n;
  }
  pm.normal = nn;
  return pm;
}

double angleIn(const Point3& wcsDir, const Point3& normal) {
  Point3 ax, ay;
  ocsAxes(normal, ax, ay);
  const double a = std::fmod(std::atan2(dot(wcsDir, ay), dot(wcsDir, ax)), 2 * 3.14159265358979323846);
  return a < 0 ? a + 2 * 3.14159265358979323846 : a;
}

Point3 movePoint(const Matrix3d& m, const Point3& ocs, const Point3& from, const Point3& to) {
  return wcsToOcs(m.point(ocsToWcs(ocs, from)), to);
}

void setPoint(Object& o, int code, Point3 p) {
  if (Group* g = o.find(code)) {
    if (g->is2d) p.z = 0;
    g->value = p;
  }
}

void setReal(Object& o, int code, double v) {
  if (Group* g = o.find(code)) g->value = v;
}

bool transformWorldPoints(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string*) {
  for (int code : {10, 11})
    if (o.find(code)) setPoint(o, code, m.point(o.point(code)));
  if (o.find(210)) setPoint(o, 210, unitOr(m.vector(extrusionOf(o)), {0, 0, 1}));
  return true;
}

}  // namespace zyn::db
