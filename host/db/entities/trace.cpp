// TRACE: kept as its group list (so never transformed); its corners are those of a SOLID.
#include "db/entities/entity_type.h"
#include "db/entities/solid.h"

namespace zyn::db {

constexpr EntityType kTraceType{.name = L"TRACE", .system = PointSystem::Object, .edges = quadrilateralEdges};

}  // namespace zyn::db
