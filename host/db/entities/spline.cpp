// SPLINE: kept as its group list; its control points (10) and fit points (11) are WCS points,
// its end tangents (12, 13) WCS directions and 210 the normal of a planar spline. Knots and
// weights do not change under an affine map: the curve follows its points.
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

bool transform(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string*) {
  const Point3 normal = planeMap(m, extrusionOf(o)).normal;
  for (Group& g : o.body()) {
    const Point3* p = g.point();
    if (!p) continue;
    if (g.code == 10 || g.code == 11) {
      g.value = m.point(*p);
    } else if (g.code == 12 || g.code == 13) {
      // A tangent keeps its length and turns with the curve.
      g.value = length(*p) * unitOr(m.vector(*p), *p);
    } else if (g.code == 210) {
      g.value = normal;
    }
  }
  return true;
}

// The curve lies among its control points (its fit points, when it has none): their box holds
// it. The tangents (12, 13) are no points.
bool extents(const Object& o, Extents& out) {
  bool any = false;
  for (int code : {10, 11}) {
    for (const Group& g : o.body())
      if (g.code == code && g.point()) out.add(*g.point()), any = true;
    if (any) return true;
  }
  return false;
}

}  // namespace

constexpr EntityType kSplineType{.name = L"SPLINE", .system = PointSystem::World, .extents = extents,
                                 .transform = transform};

}  // namespace zyn::db
