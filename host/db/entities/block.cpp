// BLOCK and ENDBLK: the entities that open and close a block's definition.
#include "db/entities/entity_type.h"
#include "db/field_builders.h"

namespace zyn::db {

namespace {

void describeBlock(TypeSpec& s) {
  using namespace fields;
  s.head = {marker(L"AcDbBlockBegin"), req(2, L"name"), num(70, 0, L"flags"), point(10, {}, L"base point"),
            opt(3, L"name"), text(1, L"", L"xref path"), opt(4, L"description")};
}

void describeEnd(TypeSpec& s) { s.head = {fields::marker(L"AcDbBlockEnd")}; }

}  // namespace

constexpr EntityType kBlockType{.name = L"BLOCK", .describe = describeBlock};

constexpr EntityType kEndblkType{.name = L"ENDBLK", .describe = describeEnd};

}  // namespace zyn::db
