// What the database knows of each entity type, one module a type (host/db/entities/*.cpp): its
// group-code table, where its points are, its curves, extents and transformation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/curves.h"
#include "db/geometry.h"
#include "db/matrix3d.h"
#include "db/type_spec.h"

namespace zyn::db {

// Where an entity's points are: in the WCS, or in the entity system of its extrusion direction.
enum class PointSystem { World, Object };

struct EntityType {
  const wchar_t* name = nullptr;  // the DXF name
  // Fills the head, records and tail of the type's table; null for a type the database keeps
  // as the group list it came with.
  void (*describe)(TypeSpec& spec) = nullptr;
  PointSystem system = PointSystem::World;
  // For a type whose system depends on the entity (POLYLINE, VERTEX); null: `system`.
  PointSystem (*systemOf)(const Database& db, const Object& entity) = nullptr;
  // The entity's path: segments and arcs in the WCS.
  bool (*curves)(const Database& db, const Object& entity, std::vector<CurvePiece>& out) = nullptr;
  // The outline of a filled area, for a type without curves.
  bool (*edges)(const Database& db, const Object& entity, std::vector<CurvePiece>& out) = nullptr;
  // Extents of a type that are not those of its curves or edges.
  bool (*extents)(const Object& entity, Extents& out) = nullptr;
  // Applies the transformation; false with the reason when the entity cannot take it.
  bool (*transform)(Database& db, Object& entity, const Matrix3d& m, const TransformOptions& options, std::string* error) = nullptr;
};

// The type of a DXF name, or null for a type the database knows nothing of.
const EntityType* findEntityType(std::wstring_view dxfName);
// The same for an entity, found through its type's table where it has one.
const EntityType* entityTypeOf(const Object& entity);
const std::vector<const EntityType*>& entityTypes();

// Whether the entity's points are in its entity system (a VERTEX follows its polyline).
bool pointsInObjectSystem(const Database& db, const Object& entity);

// The modules, each in its own file.
extern const EntityType kLineType;
extern const EntityType kPointType;
extern const EntityType kCircleType;
extern const EntityType kArcType;
extern const EntityType kSolidType;
extern const EntityType kTraceType;
extern const EntityType kTextType;
extern const EntityType kAttdefType;
extern const EntityType kAttribType;
extern const EntityType kInsertType;
extern const EntityType kLwpolylineType;
extern const EntityType kPolylineType;
extern const EntityType kVertexType;
extern const EntityType kSeqendType;
extern const EntityType kBlockType;
extern const EntityType kEndblkType;
extern const EntityType kMtextType;
extern const EntityType kDimensionType;
extern const EntityType k3dFaceType;
extern const EntityType kShapeType;
extern const EntityType kHatchType;
extern const EntityType kEllipseType;
extern const EntityType kSplineType;
extern const EntityType kRayType;
extern const EntityType kXlineType;
extern const EntityType kLeaderType;

}  // namespace zyn::db
