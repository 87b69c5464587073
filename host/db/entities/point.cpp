// POINT: one WCS point.
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/field_builders.h"

namespace zyn::db {

namespace {

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = {marker(L"AcDbPoint"), req(10, L"location"), opt(39, L"thickness"), extrusion(),
            num(50, 0, L"angle")};
}

bool extents(const Object& o, Extents& out) {
  out.add(o.point(10));
  return true;
}

}  // namespace

constexpr EntityType kPointType{.name = L"POINT", .describe = describe, .system = PointSystem::World,
                                .extents = extents, .transform = transformWorldPoints};

}  // namespace zyn::db
