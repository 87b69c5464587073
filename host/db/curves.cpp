// Curve pieces and the polyline decomposition shared by the entity types.
#include "db/curves.h"

#include <cmath>

#include "db/angles.h"
#include "db/entities/entity_type.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

// One polyline segment from s to e with the bulge of s.
CurvePiece polylineSegment(const BulgeVertex& s, const BulgeVertex& e, const Point3& normal, bool objectSystem) {
  const double chord = std::hypot(e.p.x - s.p.x, e.p.y - s.p.y);
  if (std::fabs(s.bulge) < 1e-12 || chord < 1e-14 || !objectSystem) {
    CurvePiece w;
    w.a = objectSystem ? ocsToWcs(s.p, normal) : s.p;
    w.b = objectSystem ? ocsToWcs(e.p, normal) : e.p;
    return w;
  }
  // The bulge is the tangent of a quarter of the included angle; positive runs counter-clockwise.
  const double b = s.bulge;
  const Point3 mid{(s.p.x + e.p.x) / 2, (s.p.y + e.p.y) / 2, s.p.z};
  const Point3 left{-(e.p.y - s.p.y) / chord, (e.p.x - s.p.x) / chord, 0};
  const double h = chord / 2 * (1 - b * b) / (2 * b);
  const Point3 c{mid.x + left.x * h, mid.y + left.y * h, s.p.z};
  const double r = std::hypot(s.p.x - c.x, s.p.y - c.y);
  const double span = 4 * std::atan(std::fabs(b));
  const Point3& from = b > 0 ? s.p : e.p;
  CurvePiece w = arcInSystem(normal, c, r, std::atan2(from.y - c.y, from.x - c.x), span);
  w.reversed = b < 0;
  return w;
}
}  // namespace

Point3 CurvePiece::at(double angle) const {
  return centre + (radius * std::cos(angle)) * u + (radius * std::sin(angle)) * v;
}

Point3 CurvePiece::first() const {
  if (!arc) return a;
  return at(reversed ? start + span : start);
}

Point3 CurvePiece::last() const {
  if (!arc) return b;
  return at(reversed ? start : start + span);
}

CurvePiece arcInSystem(const Point3& normal, const Point3& centre, double radius, double start, double span) {
  CurvePiece w;
  w.arc = true;
  ocsAxes(normal, w.u, w.v);
  w.centre = ocsToWcs(centre, normal);
  w.radius = std::fabs(radius);
  w.start = normalisedAngle(start);
  w.span = span;
  return w;
}

void polylinePieces(const std::vector<BulgeVertex>& v, bool closed, const Point3& normal, bool objectSystem,
                    std::vector<CurvePiece>& out) {
  const size_t n = v.size();
  if (n == 1) {
    CurvePiece w;
    w.a = w.b = objectSystem ? ocsToWcs(v[0].p, normal) : v[0].p;
    out.push_back(w);
    return;
  }
  const size_t count = closed ? n : (n ? n - 1 : 0);
  for (size_t i = 0; i < count; ++i) out.push_back(polylineSegment(v[i], v[(i + 1) % n], normal, objectSystem));
}

bool entityCurves(const Database& db, const Object& o, std::vector<CurvePiece>& out) {
  const EntityType* type = entityTypeOf(o);
  return type && type->curves && type->curves(db, o, out);
}

bool entityEdges(const Database& db, const Object& o, std::vector<CurvePiece>& out) {
  const EntityType* type = entityTypeOf(o);
  if (!type) return false;
  if (type->curves) return type->curves(db, o, out);
  return type->edges && type->edges(db, o, out);
}

}  // namespace zyn::db
