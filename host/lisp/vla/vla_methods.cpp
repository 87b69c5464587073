#include "lisp/vla/vla_methods.h"

#include <cmath>

#include "db/geometry.h"
#include "editor/editor.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_variant.h"
#include "platform/utf8.h"

namespace zyn::lisp::vla {

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

db::Point3 pointArg(std::span<const Value> rest, size_t i) {
  if (i >= rest.size()) raiseTooFew();
  Value p = plainValue(rest[i]);
  if (!p.isCons()) raiseBadType(L"2D/3D point", rest[i]);
  std::vector<Value> items = listItems(p);
  db::Point3 out;
  double* axes[] = {&out.x, &out.y, &out.z};
  for (size_t k = 0; k < 3 && k < items.size(); ++k) {
    if (!items[k].isNumber()) raiseBadType(messages::kNumberp, items[k]);
    *axes[k] = items[k].asNumber();
  }
  return out;
}

double numberArg(std::span<const Value> rest, size_t i) {
  if (i >= rest.size()) raiseTooFew();
  Value v = plainValue(rest[i]);
  if (!v.isNumber()) raiseBadType(messages::kNumberp, rest[i]);
  return v.asNumber();
}

Value lispPoint(const db::Point3& p) {
  ListBuilder b;
  b.add(Value::real(p.x));
  b.add(Value::real(p.y));
  b.add(Value::real(p.z));
  return b.take();
}

db::ObjectId idOf(const VlaObject& o) { return db::ObjectId{uint64_t(o.ename.as<Name>()->words[0])}; }

void transform(Interp& interp, const Value& ename, const db::Matrix3d& m,
               const db::TransformOptions& options = {}) {
  db::Database& db = interp.editor.database();
  db::Object* entity = db.get(db::ObjectId{uint64_t(ename.as<Name>()->words[0])});
  std::string why;
  if (!entity || !db::transformEntity(db, *entity, m, options, &why)) raise(L"Automation Error. " + fromUtf8(why));
  callNamed(interp, L"entupd", {ename});
}

// A copy of the entity as entmake makes it from the entity's own groups: its new name.
Value copyOf(Interp& interp, const Value& ename) {
  Value data = callNamed(interp, L"entget", {ename});
  ListBuilder kept;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    int code = item.isCons() && car(item).type() == Type::Int ? car(item).asInt() : 0;
    if (code != -1 && code != 5 && code != 330) kept.add(item);
  }
  if (callNamed(interp, L"entmake", {kept.take()}).isNil()) raise(L"Automation Error. The copy was refused");
  return callNamed(interp, L"entlast", {});
}

// The mirror in the line through a and b: the line turned upright, mirrored, turned back.
db::Matrix3d mirrorIn(const db::Point3& a, const db::Point3& b) {
  double angle = std::atan2(b.y - a.y, b.x - a.x);
  return db::Matrix3d::rotationZ(angle - kHalfPi, a) * db::Matrix3d::mirrorX(a.x) *
         db::Matrix3d::rotationZ(kHalfPi - angle, a);
}

// An output argument: the quoted symbol gets the point, a list for vlax-invoke and a safe array
// of doubles for the ActiveX forms.
void setOutput(const Value& symbol, const db::Point3& p, bool plain) {
  if (symbol.type() != Type::Sym) raiseBadType(messages::kSymbolp, symbol);
  Value point = lispPoint(p);
  symbol.asSymbol()->value = plain ? point : variantOf(doublesVariant(point))->value;
}

}  // namespace

bool isGeometryMethod(const std::wstring& name) {
  return name == L"MOVE" || name == L"COPY" || name == L"ROTATE" || name == L"SCALEENTITY" || name == L"MIRROR" ||
         name == L"GETBOUNDINGBOX";
}

bool isSpaceMethod(const std::wstring& name) {
  return name == L"ADDLINE" || name == L"ADDCIRCLE" || name == L"ADDARC" || name == L"ADDPOINT" ||
         name == L"ADDTEXT" || name == L"ADDLIGHTWEIGHTPOLYLINE" || name == L"ADDPOLYLINE" || name == L"ADDMTEXT" ||
         name == L"INSERTBLOCK";
}

std::optional<Value> geometryMethod(Interp& interp, const VlaObject& o, const std::wstring& name,
                                    std::span<const Value> rest, bool plain) {
  if (name == L"MOVE") {
    db::Point3 from = pointArg(rest, 0), to = pointArg(rest, 1);
    transform(interp, o.ename, db::Matrix3d::translation({to.x - from.x, to.y - from.y, to.z - from.z}));
    return Value();
  }
  if (name == L"ROTATE") {
    transform(interp, o.ename, db::Matrix3d::rotationZ(numberArg(rest, 1), pointArg(rest, 0)));
    return Value();
  }
  if (name == L"SCALEENTITY") {
    transform(interp, o.ename, db::Matrix3d::scaling(numberArg(rest, 1), pointArg(rest, 0)));
    return Value();
  }
  if (name == L"COPY") return entityObject(interp, copyOf(interp, o.ename));
  if (name == L"MIRROR") {
    db::Matrix3d m = mirrorIn(pointArg(rest, 0), pointArg(rest, 1));
    Value copy = copyOf(interp, o.ename);
    // As the mirror command: MIRRTEXT 0 keeps texts readable.
    db::TransformOptions options;
    options.readableText = interp.editor.shortVariable(L"mirrtext") == 0;
    transform(interp, copy, m, options);
    return entityObject(interp, copy);
  }
  if (name == L"GETBOUNDINGBOX") {
    if (rest.size() < 2) raiseTooFew();
    db::Database& db = interp.editor.database();
    db::Extents extents;
    const db::Object* entity = db.get(idOf(o));
    if (!entity || !db::entityExtents(db, *entity, extents)) raise(L"Automation Error. No extents");
    setOutput(rest[0], extents.min, plain);
    setOutput(rest[1], extents.max, plain);
    return Value();
  }
  return std::nullopt;
}

namespace {

Value made(Interp& interp, const VlaObject& space, ListBuilder& groups) {
  if (space.kind == Kind::PaperSpace) groups.add(cons(Value::integer(67), Value::integer(1)));
  if (callNamed(interp, L"entmake", {groups.take()}).isNil()) raise(L"Automation Error. Invalid input");
  return entityObject(interp, callNamed(interp, L"entlast", {}));
}

Value group(int code, Value v) { return cons(Value::integer(code), std::move(v)); }

ListBuilder startOf(const wchar_t* type) {
  ListBuilder b;
  b.add(group(0, makeString(type)));
  return b;
}

Value stringArg(std::span<const Value> rest, size_t i) {
  if (i >= rest.size()) raiseTooFew();
  Value text = plainValue(rest[i]);
  if (text.type() != Type::Str) raiseBadType(L"stringp", rest[i]);
  return text;
}

// entmake of each part in turn (a complex entity's head, its parts, its SEQEND); the head's object.
Value madeInParts(Interp& interp, const VlaObject& space, std::vector<ListBuilder>& parts) {
  for (ListBuilder& part : parts) {
    if (space.kind == Kind::PaperSpace) part.add(group(67, Value::integer(1)));
    if (callNamed(interp, L"entmake", {part.take()}).isNil()) {
      callNamed(interp, L"entmake", {});  // drops the parts made so far
      raise(L"Automation Error. Invalid input");
    }
  }
  return entityObject(interp, callNamed(interp, L"entlast", {}));
}

// AddPolyline(VerticesList): x y z of each vertex; a 2D polyline at the first vertex's elevation.
Value addPolyline(Interp& interp, const VlaObject& space, std::span<const Value> rest) {
  if (rest.empty()) raiseTooFew();
  std::vector<Value> xyz = listItems(plainValue(rest[0]));
  if (xyz.size() < 6 || xyz.size() % 3) raise(L"Automation Error. Invalid input");
  for (const Value& n : xyz)
    if (!n.isNumber()) raiseBadType(messages::kNumberp, rest[0]);
  const double elevation = xyz[2].asNumber();
  std::vector<ListBuilder> parts;
  parts.push_back(startOf(L"POLYLINE"));
  parts.back().add(group(66, Value::integer(1)));
  parts.back().add(group(10, lispPoint({0, 0, elevation})));
  parts.back().add(group(70, Value::integer(0)));
  for (size_t i = 0; i < xyz.size(); i += 3) {
    parts.push_back(startOf(L"VERTEX"));
    parts.back().add(group(10, lispPoint({xyz[i].asNumber(), xyz[i + 1].asNumber(), elevation})));
  }
  parts.push_back(startOf(L"SEQEND"));
  return madeInParts(interp, space, parts);
}

// AddMText(InsertionPoint, Width, Text): at the current text height, attached at its top left.
Value addMText(Interp& interp, const VlaObject& space, std::span<const Value> rest) {
  if (rest.size() > 3) raiseTooMany();
  db::Point3 at = pointArg(rest, 0);
  double width = numberArg(rest, 1);
  const std::wstring text = stringArg(rest, 2).as<String>()->text;
  ListBuilder b = startOf(L"MTEXT");
  b.add(group(10, lispPoint(at)));
  b.add(group(40, callNamed(interp, L"getvar", {makeString(L"TEXTSIZE")})));
  b.add(group(41, Value::real(width)));
  b.add(group(71, Value::integer(1)));  // acAttachmentPointTopLeft
  b.add(group(7, callNamed(interp, L"getvar", {makeString(L"TEXTSTYLE")})));
  size_t pos = 0;
  for (; text.size() - pos > 250; pos += 250) b.add(group(3, makeString(text.substr(pos, 250))));
  b.add(group(1, makeString(text.substr(pos))));
  return made(interp, space, b);
}

// The attribute definitions of a block (not the constant ones), each as its entity list.
std::vector<Value> attributeDefinitions(Interp& interp, const Value& blockName) {
  std::vector<Value> out;
  db::Database& d = interp.editor.database();
  const db::Object* record = d.get(d.findRecord(db::TableKind::Block, blockName.as<String>()->text));
  if (!record) return out;
  for (db::ObjectId id : record->children()) {
    const db::Object* part = d.get(id);
    if (!part || part->isErased() || part->type() != L"ATTDEF" || (part->integer(70) & 2)) continue;
    out.push_back(callNamed(interp, L"entget", {enameOf(id)}));
  }
  return out;
}

// InsertBlock(InsertionPoint, Name, Xscale, Yscale, ZScale, Rotation[, Password]): a reference
// to a block of the drawing, with an attribute of its default value for each definition.
Value insertBlock(Interp& interp, const VlaObject& space, std::span<const Value> rest) {
  if (rest.size() < 6) raiseTooFew();
  if (rest.size() > 7) raiseTooMany();
  db::Point3 at = pointArg(rest, 0);
  Value name = stringArg(rest, 1);
  double sx = numberArg(rest, 2), sy = numberArg(rest, 3), sz = numberArg(rest, 4), rotation = numberArg(rest, 5);
  Value record = callNamed(interp, L"tblsearch", {makeString(L"BLOCK"), name});
  if (record.isNil()) raise(L"Automation Error. Key not found");
  if (sx == 0 || sy == 0 || sz == 0) raise(L"Automation Error. Invalid input");
  db::Point3 base;
  Value basePoint = groupOf(record, 10);
  for (int axis = 0; axis < 3 && basePoint.isCons(); ++axis) {
    double* axes[] = {&base.x, &base.y, &base.z};
    const Value* p = &basePoint;
    for (int k = 0; k < axis && p->isCons(); ++k) p = &cdr(*p);
    if (p->isCons() && car(*p).isNumber()) *axes[axis] = car(*p).asNumber();
  }
  std::vector<Value> definitions = attributeDefinitions(interp, name);
  std::vector<ListBuilder> parts;
  parts.push_back(startOf(L"INSERT"));
  if (!definitions.empty()) parts.back().add(group(66, Value::integer(1)));
  parts.back().add(group(2, name));
  parts.back().add(group(10, lispPoint(at)));
  parts.back().add(group(41, Value::real(sx)));
  parts.back().add(group(42, Value::real(sy)));
  parts.back().add(group(43, Value::real(sz)));
  parts.back().add(group(50, Value::real(rotation)));
  // Each attribute where its definition lands: scaled from the base point, turned, moved.
  const double c = std::cos(rotation), s = std::sin(rotation);
  for (const Value& def : definitions) {
    Value p = groupOf(def, 10);
    double x = 0, y = 0;
    if (p.isCons()) x = (car(p).asNumber() - base.x) * sx, y = (car(cdr(p)).asNumber() - base.y) * sy;
    db::Point3 place{at.x + x * c - y * s, at.y + x * s + y * c, at.z};
    Value height = groupOf(def, 40), angle = groupOf(def, 50);
    parts.push_back(startOf(L"ATTRIB"));
    parts.back().add(group(10, lispPoint(place)));
    parts.back().add(group(40, Value::real((height.isNumber() ? height.asNumber() : 1.0) * std::fabs(sy))));
    parts.back().add(group(1, groupOf(def, 1).type() == Type::Str ? groupOf(def, 1) : makeString(L"")));
    parts.back().add(group(2, groupOf(def, 2)));
    parts.back().add(group(70, Value::integer(0)));
    parts.back().add(group(50, Value::real((angle.isNumber() ? angle.asNumber() : 0.0) + rotation)));
  }
  if (!definitions.empty()) parts.push_back(startOf(L"SEQEND"));
  return madeInParts(interp, space, parts);
}

}  // namespace

std::optional<Value> spaceMethod(Interp& interp, const VlaObject& o, const std::wstring& name,
                                 std::span<const Value> rest) {
  if (o.kind != Kind::ModelSpace && o.kind != Kind::PaperSpace) return std::nullopt;
  if (name == L"ADDLINE") {
    ListBuilder b = startOf(L"LINE");
    b.add(group(10, lispPoint(pointArg(rest, 0))));
    b.add(group(11, lispPoint(pointArg(rest, 1))));
    return made(interp, o, b);
  }
  if (name == L"ADDCIRCLE") {
    ListBuilder b = startOf(L"CIRCLE");
    b.add(group(10, lispPoint(pointArg(rest, 0))));
    b.add(group(40, Value::real(numberArg(rest, 1))));
    return made(interp, o, b);
  }
  if (name == L"ADDARC") {
    ListBuilder b = startOf(L"ARC");
    b.add(group(10, lispPoint(pointArg(rest, 0))));
    b.add(group(40, Value::real(numberArg(rest, 1))));
    b.add(group(50, Value::real(numberArg(rest, 2))));
    b.add(group(51, Value::real(numberArg(rest, 3))));
    return made(interp, o, b);
  }
  if (name == L"ADDPOINT") {
    ListBuilder b = startOf(L"POINT");
    b.add(group(10, lispPoint(pointArg(rest, 0))));
    return made(interp, o, b);
  }
  if (name == L"ADDTEXT") {
    if (rest.empty()) raiseTooFew();
    Value text = plainValue(rest[0]);
    if (text.type() != Type::Str) raiseBadType(L"stringp", rest[0]);
    ListBuilder b = startOf(L"TEXT");
    b.add(group(10, lispPoint(pointArg(rest, 1))));
    b.add(group(40, Value::real(numberArg(rest, 2))));
    b.add(group(1, text));
    return made(interp, o, b);
  }
  if (name == L"ADDLIGHTWEIGHTPOLYLINE") {
    if (rest.empty()) raiseTooFew();
    std::vector<Value> xy = listItems(plainValue(rest[0]));
    if (xy.size() < 4 || xy.size() % 2) raise(L"Automation Error. Invalid input");
    ListBuilder b = startOf(L"LWPOLYLINE");
    b.add(group(90, Value::integer(int32_t(xy.size() / 2))));
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
      if (!xy[i].isNumber() || !xy[i + 1].isNumber()) raiseBadType(messages::kNumberp, rest[0]);
      ListBuilder p;
      p.add(Value::real(xy[i].asNumber()));
      p.add(Value::real(xy[i + 1].asNumber()));
      b.add(group(10, p.take()));
    }
    return made(interp, o, b);
  }
  if (name == L"ADDPOLYLINE") return addPolyline(interp, o, rest);
  if (name == L"ADDMTEXT") return addMText(interp, o, rest);
  if (name == L"INSERTBLOCK") return insertBlock(interp, o, rest);
  return std::nullopt;
}

std::optional<Value> undoMethod(Interp& interp, const std::wstring& name, std::span<const Value>) {
  if (name == L"STARTUNDOMARK") {
    interp.editor.undo().beginGroup();
    return Value();
  }
  if (name == L"ENDUNDOMARK") {
    interp.editor.undo().endGroup();
    return Value();
  }
  return std::nullopt;
}

}  // namespace zyn::lisp::vla
