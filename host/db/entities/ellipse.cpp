// ELLIPSE: kept as its group list; its centre (10) and major axis (11, from the centre) are in
// the WCS, the ratio of the axes is 40 and the part runs from parameter 41 to 42.
#include "db/entities/ellipse.h"

#include <algorithm>
#include <cmath>

#include "db/angles.h"
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

bool isWhole(double start, double end) {
  const double span = end - start;
  return std::fabs(span) < 1e-12 || std::fabs(std::fabs(span) - kTwoPi) < 1e-9;
}

EllipseShape shapeOf(const Object& o) {
  EllipseShape e;
  e.centre = o.point(10);
  e.major = o.point(11);
  e.normal = extrusionOf(o);
  e.ratio = o.real(40, 1);
  e.start = o.real(41, 0);
  e.end = o.real(42, kTwoPi);
  return e;
}

void setParameter(Object& o, int code, double value) {
  if (o.find(code)) setReal(o, code, value);
  else o.set(code, value);
}

bool transform(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string* error) {
  EllipseShape e = shapeOf(o);
  if (!transformEllipse(e, m)) {
    if (error) *error = "the transformation collapses the ellipse";
    return false;
  }
  setPoint(o, 10, e.centre);
  setPoint(o, 11, e.major);
  setReal(o, 40, e.ratio);
  setParameter(o, 41, e.start);
  setParameter(o, 42, e.end);
  if (o.find(210)) setPoint(o, 210, e.normal);
  else if (!(e.normal == Point3{0, 0, 1})) o.set(210, e.normal);
  return true;
}

bool extents(const Object& o, Extents& out) {
  addEllipseExtents(shapeOf(o), out);
  return out.valid();
}

}  // namespace

Point3 ellipseMinor(const EllipseShape& e) { return e.ratio * cross(unitOr(e.normal, {0, 0, 1}), e.major); }

Point3 ellipsePoint(const EllipseShape& e, double t) {
  return e.centre + std::cos(t) * e.major + std::sin(t) * ellipseMinor(e);
}

// Along each axis the curve is furthest out where the derivative of that coordinate vanishes:
// at atan2(minor, major) of the axis and half a turn on; a part adds its ends.
void addEllipseExtents(const EllipseShape& e, Extents& out) {
  const bool whole = isWhole(e.start, e.end);
  double span = normalisedAngle(e.end - e.start);
  if (whole || span < 1e-12) span = kTwoPi;
  if (!whole) out.add(ellipsePoint(e, e.start)), out.add(ellipsePoint(e, e.start + span));
  const Point3 minor = ellipseMinor(e);
  const double a[3] = {e.major.x, e.major.y, e.major.z}, b[3] = {minor.x, minor.y, minor.z};
  for (int axis = 0; axis < 3; ++axis) {
    const double t = std::atan2(b[axis], a[axis]);
    for (double at : {t, t + kTwoPi / 2})
      if (whole || normalisedAngle(at - e.start) <= span + 1e-12) out.add(ellipsePoint(e, at));
  }
}

bool transformEllipse(EllipseShape& e, const Matrix3d& m, bool keepTurning) {
  // The images of the axes are conjugate diameters: c + cos t A + sin t B. The new major axis
  // is where |A cos t + B sin t| is largest, at t0 with tan 2 t0 = 2 A.B / (A.A - B.B).
  const Point3 a = m.vector(e.major), b = m.vector(ellipseMinor(e));
  // A circle has no major axis: any diameter will do, and the old one is kept.
  const double aa = dot(a, a), bb = dot(b, b), ab = dot(a, b);
  const bool round = std::fabs(aa - bb) <= 1e-12 * (aa + bb) && std::fabs(ab) <= 1e-12 * (aa + bb);
  const double t0 = round ? 0 : 0.5 * std::atan2(2 * ab, aa - bb);
  const Point3 major = std::cos(t0) * a + std::sin(t0) * b;
  const Point3 minor = -std::sin(t0) * a + std::cos(t0) * b;
  const double lm = length(major), ln = length(minor);
  if (lm < 1e-14 || ln < 1e-14 * lm) return false;
  const Point3 turning = unit(cross(major, minor));
  Point3 normal = planeMap(m, e.normal).normal;
  if (keepTurning && dot(turning, normal) < 0) normal = Point3{} - normal;
  const bool whole = isWhole(e.start, e.end);
  // The old parameter t is t - t0 on the new axes, or t0 - t when the kept normal sees the
  // curve turn the other way.
  double start = e.start - t0, end = e.end - t0;
  if (dot(turning, normal) < 0) std::swap(start, end), start = -start, end = -end;
  e.centre = m.point(e.centre);
  e.major = major;
  e.normal = normal;
  e.ratio = ln / lm;
  if (whole) {
    e.start = 0, e.end = kTwoPi;
    return true;
  }
  e.start = normalisedAngle(start);
  e.end = normalisedAngle(end);
  if (e.end < 1e-12) e.end = kTwoPi;
  return true;
}

constexpr EntityType kEllipseType{.name = L"ELLIPSE", .system = PointSystem::World, .extents = extents,
                                  .transform = transform};

}  // namespace zyn::db
