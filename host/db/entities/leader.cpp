// LEADER: kept as its group list; its vertices (10) are WCS points, 210 its normal, 211 its
// horizontal direction, 212 and 213 offsets (of its last vertex from its block reference and
// of its annotation), 40 and 41 the height and width of its text.
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

bool transform(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string* error) {
  const PlaneMap pm = planeMap(m, extrusionOf(o));
  if (!pm.even) {
    if (error) *error = "a leader cannot be scaled unevenly";
    return false;
  }
  for (Group& g : o.body()) {
    const Point3* p = g.point();
    if (g.code == 10 && p) g.value = m.point(*p);
    else if (g.code == 210 && p) g.value = pm.normal;
    else if (g.code == 211 && p) g.value = unitOr(m.vector(*p), *p);
    else if ((g.code == 212 || g.code == 213) && p) g.value = m.vector(*p);
    else if (g.code == 40 || g.code == 41) g.value = g.real() * pm.scale;
  }
  return true;
}

}  // namespace

constexpr EntityType kLeaderType{.name = L"LEADER", .system = PointSystem::World, .transform = transform};

}  // namespace zyn::db
