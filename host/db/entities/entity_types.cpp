// The registry of entity types by DXF name.
#include <map>
#include <unordered_map>

#include "db/entities/entity_type.h"

namespace zyn::db {

const std::vector<const EntityType*>& entityTypes() {
  static const std::vector<const EntityType*> all = {
      &kLineType,   &kPointType,  &kCircleType, &kArcType,        &kSolidType,    &kTraceType,  &kTextType,
      &kAttdefType, &kAttribType, &kInsertType, &kLwpolylineType, &kPolylineType, &kVertexType, &kSeqendType,
      &kBlockType,  &kEndblkType, &kMtextType,  &kDimensionType,  &k3dFaceType,   &kShapeType,  &kHatchType,
      &kEllipseType, &kSplineType, &kRayType,    &kXlineType,  &kLeaderType};
  return all;
}

namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::wstring_view name) const { return std::hash<std::wstring_view>{}(name); }
};

}  // namespace

const EntityType* findEntityType(std::wstring_view dxfName) {
  // Looked up for each entity a selection, a picture or an extent meets: hashed, not compared
  // down a tree.
  using Table = std::unordered_map<std::wstring, const EntityType*, NameHash, std::equal_to<>>;
  static const Table byName = [] {
    Table m;
    for (const EntityType* t : entityTypes()) m.emplace(t->name, t);
    return m;
  }();
  auto it = byName.find(dxfName);
  return it == byName.end() ? nullptr : it->second;
}

const EntityType* entityTypeOf(const Object& entity) {
  const TypeSpec* spec = entity.typeSpec();
  if (!spec) return findEntityType(entity.type());
  static const std::unordered_map<const TypeSpec*, const EntityType*> bySpec = [] {
    std::unordered_map<const TypeSpec*, const EntityType*> m;
    for (const EntityType* t : entityTypes())
      if (const TypeSpec* s = findTypeSpec(t->name)) m.emplace(s, t);
    return m;
  }();
  auto it = bySpec.find(spec);
  return it != bySpec.end() ? it->second : findEntityType(entity.type());
}

bool pointsInObjectSystem(const Database& db, const Object& entity) {
  const EntityType* type = entityTypeOf(entity);
  if (!type) return false;
  if (type->systemOf) return type->systemOf(db, entity) == PointSystem::Object;
  return type->system == PointSystem::Object;
}

}  // namespace zyn::db
