// TRACE: kept as its group list; its corners are those of a SOLID, and move as they do.
#include "db/entities/entity_type.h"
#include "db/entities/solid.h"

namespace zyn::db {

constexpr EntityType kTraceType{.name = L"TRACE", .system = PointSystem::Object, .edges = quadrilateralEdges,
                                .transform = transformQuadrilateral};

}  // namespace zyn::db
