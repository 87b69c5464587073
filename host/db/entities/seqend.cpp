// SEQEND: the end of a polyline's vertices or a reference's attributes.
#include "db/entities/entity_type.h"

namespace zyn::db {

namespace {
void describe(TypeSpec&) {}
}  // namespace

const EntityType& seqendType() {
  static const EntityType type{.name = L"SEQEND", .describe = describe};
  return type;
}

}  // namespace zyn::db
