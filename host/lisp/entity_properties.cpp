// The table of entity properties and how each reads and writes the entity's groups.
#include "lisp/entity_properties.h"

#include <algorithm>
#include <cmath>

#include "lisp/entity_lists.h"
#include "lisp/letter_case.h"

namespace zyn::lisp {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Value* groupOf(const Value& data, int code) {
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (item.isCons() && car(item).type() == Type::Int && car(item).asInt() == code) return &item;
  }
  return nullptr;
}

Value groupValue(const Value& data, int code) {
  const Value* g = groupOf(data, code);
  return g ? cdr(*g) : Value();
}

// The list with group `code` holding `rest` (the cdr), in place of the old one or at the end.
Value withGroup(const Value& data, int code, const Value& rest) {
  ListBuilder out;
  bool replaced = false;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (item.isCons() && car(item).type() == Type::Int && car(item).asInt() == code) {
      out.add(cons(car(item), rest));
      replaced = true;
    } else {
      out.add(item);
    }
  }
  if (!replaced) out.add(cons(Value::integer(code), rest));
  return out.take();
}

double number(const Value& data, int code, double fallback) {
  Value v = groupValue(data, code);
  return v.isNumber() ? v.asNumber() : fallback;
}

// --- plain groups -----------------------------------------------------------------------------

// A name group the entity omits reads as its default: the linetype ByLayer, the style Standard.
Value getText(const Value& data, const EntityProperty& p) {
  Value v = groupValue(data, p.code);
  if (v.type() == Type::Str) return v;
  if (p.code == 6) return makeString(L"ByLayer");
  if (p.code == 7) return makeString(L"Standard");
  return Value();
}
Value setText(const Value& data, const Value& v, const EntityProperty& p) {
  return v.type() == Type::Str ? withGroup(data, p.code, v) : Value();
}

Value getReal(const Value& data, const EntityProperty& p) { return Value::real(number(data, p.code, p.fallback)); }
Value setReal(const Value& data, const Value& v, const EntityProperty& p) {
  return v.isNumber() ? withGroup(data, p.code, Value::real(v.asNumber())) : Value();
}

Value getInt(const Value& data, const EntityProperty& p) {
  return Value::integer(int32_t(std::lround(number(data, p.code, p.fallback))));
}
Value setInt(const Value& data, const Value& v, const EntityProperty& p) {
  return v.type() == Type::Int ? withGroup(data, p.code, v) : Value();
}

// Angles the drawing keeps in degrees (lines of text, references) read in radians.
Value getDegrees(const Value& data, const EntityProperty& p) {
  return Value::real(number(data, p.code, p.fallback) * kPi / 180.0);
}
Value setDegrees(const Value& data, const Value& v, const EntityProperty& p) {
  return v.isNumber() ? withGroup(data, p.code, Value::real(v.asNumber() * 180.0 / kPi)) : Value();
}

Value getPoint(const Value& data, const EntityProperty& p) {
  double c[3];
  if (!pointCoordinates(groupValue(data, p.code), c)) {
    if (p.code == 210) return pointList(0, 0, 1);
    return Value();
  }
  return pointList(c[0], c[1], c[2]);
}
Value setPoint(const Value& data, const Value& v, const EntityProperty& p) {
  double c[3];
  return pointCoordinates(v, c) ? withGroup(data, p.code, pointList(c[0], c[1], c[2])) : Value();
}

// A flag: bit 1 of group 70 (a closed polyline), read and written as 1 or 0.
Value getClosed(const Value& data, const EntityProperty&) {
  return Value::integer((int32_t(number(data, 70, 0)) & 1) ? 1 : 0);
}
Value setClosed(const Value& data, const Value& v, const EntityProperty&) {
  if (v.type() != Type::Int) return Value();
  int32_t flags = int32_t(number(data, 70, 0));
  flags = v.asInt() ? (flags | 1) : (flags & ~1);
  return withGroup(data, 70, Value::integer(flags));
}

// Visible: group 60 is 0 when the entity shows.
Value getVisible(const Value& data, const EntityProperty&) {
  return Value::integer(number(data, 60, 0) == 0 ? 1 : 0);
}
Value setVisible(const Value& data, const Value& v, const EntityProperty&) {
  if (v.type() != Type::Int) return Value();
  return withGroup(data, 60, Value::integer(v.asInt() ? 0 : 1));
}

// A layer: off while its colour number is negative; frozen and locked by bits 1 and 4 of 70.
Value layerColour(const Value& data, const EntityProperty&) {
  return Value::integer(int32_t(std::lround(std::fabs(number(data, 62, 7)))));
}
Value setLayerColour(const Value& data, const Value& v, const EntityProperty&) {
  if (v.type() != Type::Int || v.asInt() < 1 || v.asInt() > 255) return Value();
  return withGroup(data, 62, Value::integer(number(data, 62, 7) < 0 ? -v.asInt() : v.asInt()));
}
Value layerOff(const Value& data, const EntityProperty&) { return Value::integer(number(data, 62, 7) < 0 ? 1 : 0); }
Value setLayerOff(const Value& data, const Value& v, const EntityProperty&) {
  if (v.type() != Type::Int) return Value();
  const int32_t colour = int32_t(std::lround(std::fabs(number(data, 62, 7))));
  return withGroup(data, 62, Value::integer(v.asInt() ? -colour : colour));
}
Value flagBit(const Value& data, const EntityProperty& p) {
  return Value::integer((int32_t(number(data, 70, 0)) & p.code) ? 1 : 0);
}
Value setFlagBit(const Value& data, const Value& v, const EntityProperty& p) {
  if (v.type() != Type::Int) return Value();
  int32_t flags = int32_t(number(data, 70, 0));
  flags = v.asInt() ? (flags | p.code) : (flags & ~p.code);
  return withGroup(data, 70, Value::integer(flags));
}

// --- computed, read-only ----------------------------------------------------------------------

Value lineLength(const Value& data, const EntityProperty&) {
  double a[3], b[3];
  if (!pointCoordinates(groupValue(data, 10), a) || !pointCoordinates(groupValue(data, 11), b)) return Value();
  return Value::real(std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2])));
}
Value lineDelta(const Value& data, const EntityProperty&) {
  double a[3], b[3];
  if (!pointCoordinates(groupValue(data, 10), a) || !pointCoordinates(groupValue(data, 11), b)) return Value();
  return pointList(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}
Value lineAngle(const Value& data, const EntityProperty&) {
  double a[3], b[3];
  if (!pointCoordinates(groupValue(data, 10), a) || !pointCoordinates(groupValue(data, 11), b)) return Value();
  double angle = std::atan2(b[1] - a[1], b[0] - a[0]);
  if (angle < 0) angle += 2 * kPi;
  return Value::real(angle);
}
Value circleArea(const Value& data, const EntityProperty&) {
  const double r = number(data, 40, 0);
  return Value::real(kPi * r * r);
}
Value circleCircumference(const Value& data, const EntityProperty&) { return Value::real(2 * kPi * number(data, 40, 0)); }
Value circleDiameter(const Value& data, const EntityProperty&) { return Value::real(2 * number(data, 40, 0)); }
Value setDiameter(const Value& data, const Value& v, const EntityProperty&) {
  return v.isNumber() ? withGroup(data, 40, Value::real(v.asNumber() / 2)) : Value();
}
// An arc runs counterclockwise from its start angle to its end angle (kept in degrees).
double arcSpan(const Value& data) {
  double span = std::fmod(number(data, 51, 0) - number(data, 50, 0), 360.0);
  if (span <= 0) span += 360.0;
  return span * kPi / 180.0;
}
Value arcTotalAngle(const Value& data, const EntityProperty&) { return Value::real(arcSpan(data)); }
Value arcLength(const Value& data, const EntityProperty&) { return Value::real(arcSpan(data) * number(data, 40, 0)); }

constexpr EntityProperty kCommon[] = {
    {L"Color", L"AcCmColor", false, getInt, setInt, 62, 256},
    {L"Handle", L"AcDbHandle", true, getText, nullptr, 5, 0},
    {L"Layer", L"AcString", false, getText, setText, 8, 0},
    {L"Linetype", L"AcString", false, getText, setText, 6, 0},
    {L"LinetypeScale", L"double", false, getReal, setReal, 48, 1.0},
    {L"LineWeight", L"AcDb::LineWeight", false, getInt, setInt, 370, -1},
    {L"Visible", L"bool", false, getVisible, setVisible, 60, 0},
};
constexpr EntityProperty kThickness{L"Thickness", L"double", false, getReal, setReal, 39, 0};
constexpr EntityProperty kNormal{L"Normal", L"AcGeVector3d", false, getPoint, setPoint, 210, 0};

constexpr EntityProperty kLine[] = {
    {L"Angle", L"double", true, lineAngle, nullptr, 0, 0},
    {L"Delta", L"AcGeVector3d", true, lineDelta, nullptr, 0, 0},
    {L"EndPoint", L"AcGePoint3d", false, getPoint, setPoint, 11, 0},
    {L"Length", L"double", true, lineLength, nullptr, 0, 0},
    {L"StartPoint", L"AcGePoint3d", false, getPoint, setPoint, 10, 0},
    kNormal, kThickness,
};
constexpr EntityProperty kCircle[] = {
    {L"Area", L"double", true, circleArea, nullptr, 0, 0},
    {L"Center", L"AcGePoint3d", false, getPoint, setPoint, 10, 0},
    {L"Circumference", L"double", true, circleCircumference, nullptr, 0, 0},
    {L"Diameter", L"double", false, circleDiameter, setDiameter, 0, 0},
    {L"Radius", L"double", false, getReal, setReal, 40, 0},
    kNormal, kThickness,
};
constexpr EntityProperty kArc[] = {
    {L"Center", L"AcGePoint3d", false, getPoint, setPoint, 10, 0},
    {L"EndAngle", L"double", false, getDegrees, setDegrees, 51, 0},
    {L"Length", L"double", true, arcLength, nullptr, 0, 0},
    {L"Radius", L"double", false, getReal, setReal, 40, 0},
    {L"StartAngle", L"double", false, getDegrees, setDegrees, 50, 0},
    {L"TotalAngle", L"double", true, arcTotalAngle, nullptr, 0, 0},
    kNormal, kThickness,
};
constexpr EntityProperty kText[] = {
    {L"Height", L"double", false, getReal, setReal, 40, 0},
    {L"Oblique", L"double", false, getDegrees, setDegrees, 51, 0},
    {L"Position", L"AcGePoint3d", false, getPoint, setPoint, 10, 0},
    {L"Rotation", L"double", false, getDegrees, setDegrees, 50, 0},
    {L"TextString", L"AcString", false, getText, setText, 1, 0},
    {L"TextStyleName", L"AcString", false, getText, setText, 7, 0},
    {L"WidthFactor", L"double", false, getReal, setReal, 41, 1.0},
    kNormal, kThickness,
};
constexpr EntityProperty kMText[] = {
    {L"Contents", L"AcString", false, getText, setText, 1, 0},
    {L"Location", L"AcGePoint3d", false, getPoint, setPoint, 10, 0},
    {L"Rotation", L"double", false, getReal, setReal, 50, 0},
    {L"TextHeight", L"double", false, getReal, setReal, 40, 0},
    {L"Width", L"double", false, getReal, setReal, 41, 0},
    kNormal,
};
constexpr EntityProperty kInsert[] = {
    {L"BlockName", L"AcString", true, getText, nullptr, 2, 0},
    {L"Position", L"AcGePoint3d", false, getPoint, setPoint, 10, 0},
    {L"Rotation", L"double", false, getDegrees, setDegrees, 50, 0},
    kNormal,
};
constexpr EntityProperty kPoint[] = {
    {L"Position", L"AcGePoint3d", false, getPoint, setPoint, 10, 0},
    kNormal, kThickness,
};
constexpr EntityProperty kPolyline[] = {
    {L"Closed", L"bool", false, getClosed, setClosed, 70, 0},
    {L"ConstantWidth", L"double", false, getReal, setReal, 43, 0},
    {L"Elevation", L"double", false, getReal, setReal, 38, 0},
    kNormal, kThickness,
};

// The flag bits of IsFrozen and IsLocked stand in the code field.
constexpr EntityProperty kLayer[] = {
    {L"Color", L"AcCmColor", false, layerColour, setLayerColour, 62, 7},
    {L"IsFrozen", L"bool", false, flagBit, setFlagBit, 1, 0},
    {L"IsLocked", L"bool", false, flagBit, setFlagBit, 4, 0},
    {L"IsOff", L"bool", false, layerOff, setLayerOff, 62, 0},
    {L"Linetype", L"AcString", false, getText, setText, 6, 0},
    {L"LineWeight", L"AcDb::LineWeight", false, getInt, setInt, 370, -3},
    {L"Name", L"AcString", false, getText, setText, 2, 0},
};

struct TypeProperties {
  const wchar_t* type;
  const wchar_t* className;
  const EntityProperty* begin;
  const EntityProperty* end;
  bool entity;  // has the properties every entity has
};

template <size_t N>
TypeProperties typeOf(const wchar_t* type, const wchar_t* className, const EntityProperty (&table)[N],
                      bool entity = true) {
  return {type, className, table, table + N, entity};
}

const std::vector<TypeProperties>& types() {
  static const std::vector<TypeProperties> all = {
      typeOf(L"LINE", L"AcDbLine", kLine),         typeOf(L"CIRCLE", L"AcDbCircle", kCircle),
      typeOf(L"ARC", L"AcDbArc", kArc),            typeOf(L"TEXT", L"AcDbText", kText),
      typeOf(L"MTEXT", L"AcDbMText", kMText),      typeOf(L"INSERT", L"AcDbBlockReference", kInsert),
      typeOf(L"POINT", L"AcDbPoint", kPoint),      typeOf(L"LWPOLYLINE", L"AcDbPolyline", kPolyline),
      typeOf(L"LAYER", L"AcDbLayerTableRecord", kLayer, false),
  };
  return all;
}

const TypeProperties* typeProperties(const std::wstring& entityType) {
  for (const TypeProperties& t : types())
    if (entityType == t.type) return &t;
  return nullptr;
}

}  // namespace

std::wstring propertyClassOf(const std::wstring& entityType) {
  const TypeProperties* t = typeProperties(entityType);
  return t ? t->className : L"";
}

std::vector<const EntityProperty*> propertiesOf(const std::wstring& entityType) {
  std::vector<const EntityProperty*> out;
  const TypeProperties* t = typeProperties(entityType);
  if (!t) return out;
  if (t->entity)
    for (const EntityProperty& p : kCommon) out.push_back(&p);
  for (const EntityProperty* p = t->begin; p != t->end; ++p) out.push_back(p);
  std::sort(out.begin(), out.end(), [](const EntityProperty* a, const EntityProperty* b) {
    return toUpper(a->name) < toUpper(b->name);
  });
  return out;
}

const EntityProperty* findProperty(const std::wstring& entityType, const std::wstring& name) {
  const std::wstring upper = toUpper(name);
  for (const EntityProperty* p : propertiesOf(entityType))
    if (toUpper(p->name) == upper) return p;
  return nullptr;
}

}  // namespace zyn::lisp
