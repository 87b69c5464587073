// LWPOLYLINE: 2D vertices with bulges and widths in the entity system, at one elevation.
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/field_builders.h"
#include "db/ocs.h"

namespace zyn::db {

namespace {

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = {marker(L"AcDbPolyline"), num(90, 0, L"vertex count"), num(70, 0, L"flags"),
            num(43, 0, L"constant width"), num(38, 0, L"elevation"), num(39, 0, L"thickness")};
  s.repeat = {flatReq(10, L"vertex"), num(40, 0, L"start width"), num(41, 0, L"end width"),
              num(42, 0, L"bulge"), opt(91, L"vertex id")};
  s.tail = {extrusion()};
  s.countCode = 90;
}

std::vector<BulgeVertex> vertices(const Object& o) {
  std::vector<BulgeVertex> v;
  const double elevation = o.real(38);
  for (const Group& g : o.body()) {
    if (g.code == 10 && g.point())
      v.push_back({{g.point()->x, g.point()->y, elevation}, 0});
    else if (g.code == 42 && !v.empty())
      v.back().bulge = g.real();
  }
  return v;
}

bool curves(const Database&, const Object& o, std::vector<CurvePiece>& out) {
  std::vector<BulgeVertex> v = vertices(o);
  if (v.empty()) return false;
  polylinePieces(v, o.integer(70) & 1, extrusionOf(o), true, out);
  return true;
}

bool transform(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string*) {
  const Point3 n = extrusionOf(o);
  const PlaneMap pm = planeMap(m, n);
  double elevation = o.real(38);
  for (Group& g : o.body()) {
    if (g.code == 10 && g.point()) {
      Point3 p = *g.point();
      p.z = elevation;
      Point3 q = movePoint(m, p, n, pm.normal);
      elevation = q.z, q.z = 0;
      g.value = q;
    } else if (g.code == 42 && pm.flipped) {
      g.value = -g.real();
    } else if (g.code == 40 || g.code == 41 || g.code == 43) {
      g.value = g.real() * pm.scale;
    }
  }
  setReal(o, 38, elevation);
  setPoint(o, 210, pm.normal);
  return true;
}

}  // namespace

constexpr EntityType kLwpolylineType{.name = L"LWPOLYLINE", .describe = describe,
                                     .system = PointSystem::Object, .curves = curves, .transform = transform};

}  // namespace zyn::db
