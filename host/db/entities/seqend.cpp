// SEQEND: the end of a polyline's vertices or a reference's attributes.
#include "db/entities/entity_type.h"

namespace zyn::db {

namespace {
void describe(TypeSpec&) {}
}  // namespace

constexpr EntityType kSeqendType{.name = L"SEQEND", .describe = describe};

}  // namespace zyn::db
