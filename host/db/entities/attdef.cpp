// ATTDEF: an attribute's definition in a block, a text with a tag and a prompt.
#include "db/entities/entity_type.h"
#include "db/entities/text.h"
#include "db/field_builders.h"

namespace zyn::db {

namespace {

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = textFields(false);
  s.head.insert(s.head.end(),
                {marker(L"AcDbAttributeDefinition"), text(3, L"", L"prompt"), req(2, L"tag"),
                 num(70, 0, L"flags"), num(73, 0, L"field length"), num(74, 0, L"vertical justification")});
}

}  // namespace

constexpr EntityType kAttdefType{.name = L"ATTDEF", .describe = describe, .system = PointSystem::Object,
                                 .extents = textExtents, .transform = transformText};

}  // namespace zyn::db
