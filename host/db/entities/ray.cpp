// RAY and XLINE: kept as their group lists; a WCS point (10) and a unit direction (11): a ray
// starts at the point, a construction line runs both ways through it.
#include "db/entities/entity_type.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

bool transform(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string* error) {
  Group* base = o.find(10);
  Group* dir = o.find(11);
  if (!base || !base->point() || !dir || !dir->point()) {
    if (error) *error = "the line has no point or no direction";
    return false;
  }
  const Point3 d = m.vector(*dir->point());
  if (length(d) < 1e-14) {
    if (error) *error = "the transformation collapses the line's direction";
    return false;
  }
  base->value = m.point(*base->point());
  dir->value = unit(d);
  return true;
}

// The lines have no end; what they have of a place is their point (11 is no point).
bool extents(const Object& o, Extents& out) {
  const Group* base = o.find(10);
  if (!base || !base->point()) return false;
  out.add(*base->point());
  return true;
}

}  // namespace

constexpr EntityType kRayType{.name = L"RAY", .system = PointSystem::World, .extents = extents,
                              .transform = transform};
constexpr EntityType kXlineType{.name = L"XLINE", .system = PointSystem::World, .extents = extents,
                                .transform = transform};

}  // namespace zyn::db
