// Entity types kept as the group lists they came with, known only by where their points are.
#include "db/entities/entity_type.h"

namespace zyn::db {

// MTEXT's insertion point and direction are in the WCS.
constexpr EntityType kMtextType{.name = L"MTEXT", .system = PointSystem::World};

// A dimension's definition points are in the WCS; its picture is its block, already in place.
constexpr EntityType kDimensionType{.name = L"DIMENSION", .system = PointSystem::World};

// A 3D face's corners are in the WCS.
constexpr EntityType k3dFaceType{.name = L"3DFACE", .system = PointSystem::World};

constexpr EntityType kShapeType{.name = L"SHAPE", .system = PointSystem::Object};

constexpr EntityType kHatchType{.name = L"HATCH", .system = PointSystem::Object};

}  // namespace zyn::db
