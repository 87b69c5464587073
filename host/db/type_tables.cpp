// The group-code tables of the modelled types, declared once as data.
#include <map>

#include "db/type_spec.h"

namespace zyn::db {

namespace {

constexpr Point3 kZAxis{0, 0, 1};

FieldSpec marker(const wchar_t* name) { return FieldSpec{100, kMarker, 0, name, {}}; }
FieldSpec req(int code) { return FieldSpec{code, kRequired, 0, nullptr, {}}; }
FieldSpec opt(int code) { return FieldSpec{code, kOptional, 0, nullptr, {}}; }
FieldSpec num(int code, double value) { return FieldSpec{code, kAlways, value, nullptr, {}}; }
FieldSpec text(int code, const wchar_t* value) { return FieldSpec{code, kAlways, 0, value, {}}; }
FieldSpec point(int code, Point3 value = {}) { return FieldSpec{code, kAlways, 0, nullptr, value}; }
FieldSpec flatReq(int code) { return FieldSpec{code, kRequired | kFlat, 0, nullptr, {}}; }
FieldSpec samePoint(int code) { return FieldSpec{code, kSamePoint, 0, nullptr, {}}; }

const wchar_t* polylineClass(const Groups& input) {
  const Group* flags = findGroup(input, 70);
  int f = flags ? int(flags->integer()) : 0;
  if (f & 8) return L"AcDb3dPolyline";
  if (f & 16) return L"AcDbPolygonMesh";
  if (f & 64) return L"AcDbPolyFaceMesh";
  return L"AcDb2dPolyline";
}

const wchar_t* vertexClass(const Groups& input) {
  const Group* flags = findGroup(input, 70);
  int f = flags ? int(flags->integer()) : 0;
  if (f & 32) return L"AcDb3dPolylineVertex";
  if ((f & 128) && (f & 64)) return L"AcDbPolyFaceMeshVertex";
  if (f & 128) return L"AcDbFaceRecord";
  if (f & 64) return L"AcDbPolygonMeshVertex";
  return L"AcDb2dVertex";
}

// The text part shared by TEXT, ATTDEF and ATTRIB.
std::vector<FieldSpec> textFields(bool valueRequired) {
  return {marker(L"AcDbText"), opt(39), req(10), req(40),
          valueRequired ? req(1) : text(1, L""), num(50, 0), num(41, 1), num(51, 0),
          text(7, L"Standard"), num(71, 0), num(72, 0), point(11), point(210, kZAxis)};
}

std::vector<FieldSpec> join(std::vector<FieldSpec> a, const std::vector<FieldSpec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::map<std::wstring, TypeSpec> buildTables() {
  std::map<std::wstring, TypeSpec> t;
  auto entity = [&](const wchar_t* name, Shape shape, std::vector<FieldSpec> head) -> TypeSpec& {
    TypeSpec& s = t[name];
    s.name = name;
    s.entity = true;
    s.shape = shape;
    s.head = std::move(head);
    return s;
  };
  auto record = [&](const wchar_t* name, std::vector<FieldSpec> head) -> TypeSpec& {
    TypeSpec& s = t[name];
    s.name = name;
    s.head = std::move(head);
    return s;
  };

  entity(L"LINE", Shape::Line, {marker(L"AcDbLine"), opt(39), req(10), req(11), point(210, kZAxis)});
  entity(L"POINT", Shape::Point, {marker(L"AcDbPoint"), req(10), opt(39), point(210, kZAxis), num(50, 0)});
  entity(L"CIRCLE", Shape::Circle, {marker(L"AcDbCircle"), opt(39), req(10), req(40), point(210, kZAxis)});
  entity(L"ARC", Shape::Arc,
         {marker(L"AcDbCircle"), opt(39), req(10), req(40), point(210, kZAxis), marker(L"AcDbArc"),
          req(50), req(51)});
  entity(L"SOLID", Shape::Solid,
         {marker(L"AcDbTrace"), req(10), req(11), req(12), samePoint(13), opt(39), point(210, kZAxis)});
  entity(L"TEXT", Shape::Text, join(textFields(true), {marker(L"AcDbText"), num(73, 0)}));
  entity(L"ATTDEF", Shape::Attrib,
         join(textFields(false), {marker(L"AcDbAttributeDefinition"), text(3, L""), req(2), num(70, 0),
                                  num(73, 0), num(74, 0)}));
  entity(L"ATTRIB", Shape::Attrib,
         join(textFields(false), {marker(L"AcDbAttribute"), req(2), num(70, 0), num(73, 0), num(74, 0)}));
  entity(L"INSERT", Shape::Insert,
         {marker(L"AcDbBlockReference"), opt(66), req(2), req(10), num(41, 1), num(42, 1), num(43, 1),
          num(50, 0), num(70, 0), num(71, 0), num(44, 0), num(45, 0), point(210, kZAxis)});
  {
    TypeSpec& s = entity(L"LWPOLYLINE", Shape::LwPolyline,
                         {marker(L"AcDbPolyline"), num(90, 0), num(70, 0), num(43, 0), num(38, 0), num(39, 0)});
    s.repeat = {flatReq(10), num(40, 0), num(41, 0), num(42, 0), opt(91)};
    s.tail = {point(210, kZAxis)};
    s.countCode = 90;
  }
  {
    TypeSpec& s = entity(L"POLYLINE", Shape::Polyline,
                         {FieldSpec{100, kMarker, 0, nullptr, {}}, num(66, 1), point(10), opt(39), num(70, 0),
                          opt(40), opt(41), opt(71), opt(72), opt(73), opt(74), opt(75), point(210, kZAxis)});
    s.dynamicMarker = polylineClass;
  }
  {
    TypeSpec& s = entity(L"VERTEX", Shape::Vertex,
                         {marker(L"AcDbVertex"), FieldSpec{100, kMarker, 0, nullptr, {}}, req(10), opt(40),
                          opt(41), num(42, 0), num(70, 0), opt(50), opt(71), opt(72), opt(73), opt(74),
                          opt(91)});
    s.dynamicMarker = vertexClass;
  }
  entity(L"SEQEND", Shape::None, {});
  entity(L"BLOCK", Shape::None,
         {marker(L"AcDbBlockBegin"), req(2), num(70, 0), point(10), opt(3), text(1, L""), opt(4)});
  entity(L"ENDBLK", Shape::None, {marker(L"AcDbBlockEnd")});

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
  static const std::vector<FieldSpec> fields = {
      marker(L"AcDbEntity"), text(8, L"0"), opt(6), opt(347), opt(62), opt(370), opt(48), opt(60),
      opt(420), opt(430), opt(440), opt(390), opt(284)};
  return fields;
}

}  // namespace zyn::db
