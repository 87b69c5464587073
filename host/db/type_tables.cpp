// The group-code tables of the modelled types: the entity types' from their modules, the
// table records' and other objects' declared here as data.
#include <map>

#include "db/entities/entity_type.h"
#include "db/field_builders.h"
#include "db/type_spec.h"

namespace zyn::db {

using namespace fields;

namespace {

std::map<std::wstring, TypeSpec> buildTables() {
  std::map<std::wstring, TypeSpec> t;
  for (const EntityType* type : entityTypes()) {
    if (!type->describe) continue;
    TypeSpec& s = t[type->name];
    s.name = type->name;
    s.entity = true;
    type->describe(s);
  }
  auto record = [&](const wchar_t* name, std::vector<FieldSpec> head) -> TypeSpec& {
    TypeSpec& s = t[name];
    s.name = name;
    s.head = std::move(head);
    return s;
  };

  const FieldSpec symbolRecord = marker(L"AcDbSymbolTableRecord");
  record(L"LAYER", {symbolRecord, marker(L"AcDbLayerTableRecord"), req(2), num(70, 0), num(62, 7),
                    text(6, L"Continuous"), opt(290), num(370, -3), opt(390), opt(347)});
  record(L"STYLE", {symbolRecord, marker(L"AcDbTextStyleTableRecord"), req(2), num(70, 0), num(40, 0),
                    num(41, 1), num(50, 0), num(71, 0), num(42, 2.5), text(3, L"txt"), text(4, L"")});
  record(L"APPID", {symbolRecord, marker(L"AcDbRegAppTableRecord"), req(2), num(70, 0)});
  record(L"BLOCK_RECORD", {symbolRecord, marker(L"AcDbBlockTableRecord"), req(2), opt(340), opt(70),
                           opt(280), opt(281)});
  {
    TypeSpec& s = record(L"LTYPE", {symbolRecord, marker(L"AcDbLinetypeTableRecord"), req(2), num(70, 0),
                                    text(3, L""), num(72, 65), num(73, 0), num(40, 0)});
    s.repeat = {req(49), num(74, 0), opt(75), opt(340), opt(46), opt(50), opt(44), opt(45), opt(9)};
    s.countCode = 73;
  }
  {
    TypeSpec& s = record(L"DICTIONARY", {marker(L"AcDbDictionary"), opt(280), num(281, 1)});
    s.repeat = {req(3), opt(350), opt(360)};
  }
  {
    TypeSpec& s = record(L"GROUP", {marker(L"AcDbGroup"), text(300, L""), num(70, 0), num(71, 1)});
    s.repeat = {req(340)};
  }
  return t;
}

const std::map<std::wstring, TypeSpec>& tables() {
  static const std::map<std::wstring, TypeSpec> all = buildTables();
  return all;
}

}  // namespace

const TypeSpec* findTypeSpec(std::wstring_view dxfName) {
  auto it = tables().find(std::wstring(dxfName));
  return it == tables().end() ? nullptr : &it->second;
}

const std::vector<FieldSpec>& entityCommonFields() {
  static const std::vector<FieldSpec> common = {
      marker(L"AcDbEntity"), text(8, L"0"), opt(6), opt(347), opt(62), opt(370), opt(48), opt(60),
      opt(420), opt(430), opt(440), opt(390), opt(284)};
  return common;
}

}  // namespace zyn::db
