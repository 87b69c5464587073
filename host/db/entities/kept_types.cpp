// Entity types kept as the group lists they came with, known only by where their points are.
#include "db/entities/entity_type.h"

namespace zyn::db {

// MTEXT's insertion point and direction are in the WCS.
const EntityType& mtextType() {
  static const EntityType type{.name = L"MTEXT", .system = PointSystem::World};
  return type;
}

// A dimension's definition points are in the WCS; its picture is its block, already in place.
const EntityType& dimensionType() {
  static const EntityType type{.name = L"DIMENSION", .system = PointSystem::World};
  return type;
}

const EntityType& shapeType() {
  static const EntityType type{.name = L"SHAPE", .system = PointSystem::Object};
  return type;
}

const EntityType& hatchType() {
  static const EntityType type{.name = L"HATCH", .system = PointSystem::Object};
  return type;
}

}  // namespace zyn::db
