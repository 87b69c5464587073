// Entity types kept as the group lists they came with, known only by where their points are.
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"

namespace zyn::db {

// A dimension's definition points are in the WCS; its picture is its block, already in place.
constexpr EntityType kDimensionType{.name = L"DIMENSION", .system = PointSystem::World};

namespace {

// The corners 10 to 13 move as points.
bool transformCorners(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string*) {
  for (Group& g : o.body())
    if (g.code >= 10 && g.code <= 13 && g.point()) g.value = m.point(*g.point());
  return true;
}

}  // namespace

// A 3D face's corners are in the WCS.
constexpr EntityType k3dFaceType{.name = L"3DFACE", .system = PointSystem::World, .transform = transformCorners};

constexpr EntityType kShapeType{.name = L"SHAPE", .system = PointSystem::Object};

}  // namespace zyn::db
