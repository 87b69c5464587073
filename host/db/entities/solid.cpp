// SOLID: a filled triangle or quadrilateral in the entity system.
#include "db/entities/solid.h"

#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/field_builders.h"
#include "db/ocs.h"

namespace zyn::db {

namespace {

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = {marker(L"AcDbTrace"), req(10, L"first corner"), req(11, L"second corner"),
            req(12, L"third corner"), samePoint(13, L"fourth corner"), opt(39, L"thickness"), extrusion()};
}

}  // namespace

bool quadrilateralEdges(const Database&, const Object& o, std::vector<CurvePiece>& out) {
  const Point3 n = extrusionOf(o);
  const Point3 q[4] = {o.point(10), o.point(11), o.point(13), o.point(12)};
  for (int i = 0; i < 4; ++i) {
    CurvePiece p;
    p.a = ocsToWcs(q[i], n), p.b = ocsToWcs(q[(i + 1) % 4], n);
    out.push_back(p);
  }
  return true;
}

bool transformQuadrilateral(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string*) {
  const Point3 n = extrusionOf(o);
  const PlaneMap pm = planeMap(m, n);
  for (Group& g : o.body())
    if (g.code >= 10 && g.code <= 13 && g.point()) g.value = movePoint(m, *g.point(), n, pm.normal);
  setPoint(o, 210, pm.normal);
  return true;
}

constexpr EntityType kSolidType{.name = L"SOLID", .describe = describe, .system = PointSystem::Object,
                                .edges = quadrilateralEdges, .transform = transformQuadrilateral};

}  // namespace zyn::db
