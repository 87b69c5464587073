// POINT: one WCS point.
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/field_builders.h"

namespace zyn::db {

namespace {

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = {marker(L"AcDbPoint"), req(10), opt(39), extrusion(), num(50, 0)};
}

bool extents(const Object& o, Extents& out) {
  out.add(o.point(10));
  return true;
}

bool transform(Database&, Object& o, const Matrix3d& m, std::wstring*) {
  transformWorldPoints(o, m);
  return true;
}

}  // namespace

const EntityType& pointType() {
  static const EntityType type{.name = L"POINT", .describe = describe, .system = PointSystem::World,
                               .extents = extents, .transform = transform};
  return type;
}

}  // namespace zyn::db
