#include "lisp/vla/entity_properties.h"

#include <cmath>

#include "lisp/interpreter_impl.h"

namespace zyn::lisp::vla {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool isType(const VlaObject& o, const wchar_t* type) { return o.entityType == type; }

int groupCode(const Value& item) {
  return item.isCons() && car(item).type() == Type::Int ? car(item).asInt() : -1;
}

double realOr(const Value& data, int code, double fallback) {
  Value v = groupOf(data, code);
  return v.isNumber() ? v.asNumber() : fallback;
}

int intOr(const Value& data, int code, int fallback) {
  Value v = groupOf(data, code);
  return v.type() == Type::Int ? v.asInt() : fallback;
}

Value boolean(bool b) { return Value::integer(b ? -1 : 0); }

// Every group of the code, in order.
std::vector<Value> groupsOf(const Value& data, int code) {
  std::vector<Value> out;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p))
    if (groupCode(car(*p)) == code) out.push_back(cdr(car(*p)));
  return out;
}

// Points of one group code flattened into x y z x y z ...
Value flatPoints(const std::vector<Value>& points, int axes) {
  ListBuilder b;
  for (const Value& p : points)
    for (int axis = 0; axis < axes; ++axis) b.add(Value::real(coordinate(p, axis)));
  return b.take();
}

Value numberList(const std::vector<Value>& values) {
  ListBuilder b;
  for (const Value& v : values) b.add(Value::real(v.isNumber() ? v.asNumber() : 0.0));
  return b.take();
}

double numberOf(const Value& v) {
  if (!v.isNumber()) raiseBadType(messages::kNumberp, v);
  return v.asNumber();
}

Value pointValue(const Value& v) {
  if (!v.isCons()) raiseBadType(L"2D/3D point", v);
  return point3(v);
}

// --- multiline text ----------------------------------------------------------------------------

// The text in its 3 groups (the first 250-character pieces) followed by its 1 group.
std::wstring mtextString(const Value& data) {
  std::wstring text;
  for (const Value& piece : groupsOf(data, 3))
    if (piece.type() == Type::Str) text += piece.as<String>()->text;
  Value last = groupOf(data, 1);
  if (last.type() == Type::Str) text += last.as<String>()->text;
  return text;
}

double mtextRotation(const Value& data) {
  Value direction = groupOf(data, 11);
  if (direction.isCons()) return std::atan2(coordinate(direction, 1), coordinate(direction, 0));
  return realOr(data, 50, 0.0);
}

std::optional<Value> mtextProperty(const Value& data, const std::wstring& name) {
  if (name == L"TEXTSTRING") return makeString(mtextString(data));
  if (name == L"INSERTIONPOINT") return point3(groupOf(data, 10));
  if (name == L"HEIGHT") return Value::real(realOr(data, 40, 0.0));
  if (name == L"WIDTH") return Value::real(realOr(data, 41, 0.0));
  if (name == L"ROTATION") return Value::real(mtextRotation(data));
  if (name == L"ATTACHMENTPOINT") return Value::integer(intOr(data, 71, 1));
  if (name == L"DRAWINGDIRECTION") return Value::integer(intOr(data, 72, 1));
  if (name == L"STYLENAME") {
    Value style = groupOf(data, 7);
    return style.type() == Type::Str ? style : makeString(L"Standard");
  }
  if (name == L"LINESPACINGFACTOR") return Value::real(realOr(data, 44, 1.0));
  return std::nullopt;
}

// The data with the text's groups replaced: pieces of 250 characters in 3 groups, the rest in 1.
Value withMtextString(const Value& data, const std::wstring& text) {
  ListBuilder b;
  bool placed = false;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    int code = groupCode(car(*p));
    if (code == 3) continue;
    if (code != 1) {
      b.add(car(*p));
      continue;
    }
    size_t at = 0;
    for (; text.size() - at > 250; at += 250) b.add(cons(Value::integer(3), makeString(text.substr(at, 250))));
    b.add(cons(Value::integer(1), makeString(text.substr(at))));
    placed = true;
  }
  if (!placed) b.add(cons(Value::integer(1), makeString(text)));
  return b.take();
}

bool putMtext(Interp& interp, const Value& data, const std::wstring& name, const Value& value) {
  if (name == L"TEXTSTRING") {
    if (value.type() != Type::Str) raiseBadType(L"stringp", value);
    if (callNamed(interp, L"entmod", {withMtextString(data, value.as<String>()->text)}).isNil())
      raise(L"Automation Error. Invalid input");
    return true;
  }
  if (name == L"INSERTIONPOINT") return putGroup(interp, data, 10, pointValue(value)), true;
  if (name == L"HEIGHT") return putGroup(interp, data, 40, Value::real(numberOf(value))), true;
  if (name == L"WIDTH") return putGroup(interp, data, 41, Value::real(numberOf(value))), true;
  if (name == L"LINESPACINGFACTOR") return putGroup(interp, data, 44, Value::real(numberOf(value))), true;
  if (name == L"ATTACHMENTPOINT" || name == L"DRAWINGDIRECTION") {
    if (value.type() != Type::Int) raiseBadType(messages::kFixnump, value);
    return putGroup(interp, data, name == L"ATTACHMENTPOINT" ? 71 : 72, value), true;
  }
  if (name == L"ROTATION") {
    double angle = numberOf(value);
    if (groupOf(data, 11).isCons()) {
      ListBuilder direction;
      direction.add(Value::real(std::cos(angle)));
      direction.add(Value::real(std::sin(angle)));
      direction.add(Value::real(0.0));
      return putGroup(interp, data, 11, direction.take()), true;
    }
    return putGroup(interp, data, 50, Value::real(angle)), true;
  }
  return false;
}

// --- old-style polylines -----------------------------------------------------------------------

// The vertices that follow the polyline in entnext's order, up to its SEQEND.
std::vector<Value> vertexNames(Interp& interp, const Value& polyline) {
  std::vector<Value> out;
  for (Value e = callNamed(interp, L"entnext", {polyline}); !e.isNil(); e = callNamed(interp, L"entnext", {e})) {
    Value type = groupOf(callNamed(interp, L"entget", {e}), 0);
    if (type.type() != Type::Str || type.as<String>()->text != L"VERTEX") break;
    out.push_back(e);
  }
  return out;
}

std::optional<Value> polylineProperty(Interp& interp, const VlaObject& o, const Value& data,
                                      const std::wstring& name) {
  int flags = intOr(data, 70, 0);
  if (name == L"CLOSED") return boolean(flags & 1);
  if (name == L"COORDINATES") {
    std::vector<Value> points;
    for (const Value& v : vertexNames(interp, o.ename)) points.push_back(groupOf(callNamed(interp, L"entget", {v}), 10));
    return flatPoints(points, 3);
  }
  if (name == L"ELEVATION" && !(flags & 8)) return Value::real(coordinate(groupOf(data, 10), 2));
  if (name == L"TYPE") {
    // acSimplePoly 0, acFitCurvePoly 1, acQuadSplinePoly 2, acCubicSplinePoly 3.
    int curve = intOr(data, 75, 0);
    if (flags & 2) return Value::integer(1);
    if (flags & 4) return Value::integer(curve == 5 ? 2 : curve == 6 ? 3 : 0);
    return Value::integer(0);
  }
  return std::nullopt;
}

bool putPolyline(Interp& interp, const VlaObject& o, const Value& data, const std::wstring& name, const Value& value) {
  if (name == L"CLOSED") {
    int flags = intOr(data, 70, 0);
    putGroup(interp, data, 70, Value::integer(isTrue(value) ? (flags | 1) : (flags & ~1)));
    return true;
  }
  if (name != L"COORDINATES") return false;
  // The vertices keep their number: each takes the next x y z of the list.
  std::vector<Value> xyz = listItems(value.isList() ? value : Value());
  std::vector<Value> vertices = vertexNames(interp, o.ename);
  if (xyz.size() != vertices.size() * 3) raise(L"Automation Error. Invalid input");
  for (size_t i = 0; i < vertices.size(); ++i) {
    ListBuilder point;
    for (size_t axis = 0; axis < 3; ++axis) point.add(Value::real(numberOf(xyz[i * 3 + axis])));
    putGroup(interp, callNamed(interp, L"entget", {vertices[i]}), 10, point.take());
  }
  callNamed(interp, L"entupd", {o.ename});
  return true;
}

// --- ellipses ----------------------------------------------------------------------------------

double vectorLength(const Value& v) {
  return std::sqrt(coordinate(v, 0) * coordinate(v, 0) + coordinate(v, 1) * coordinate(v, 1) +
                   coordinate(v, 2) * coordinate(v, 2));
}

// The angle from the major axis of the point at a parameter: atan2(b sin t, a cos t).
double angleOfParameter(double parameter, double ratio) {
  if (std::fabs(parameter - 2 * kPi) < 1e-12) return 2 * kPi;
  double angle = std::atan2(ratio * std::sin(parameter), std::cos(parameter));
  return angle < 0 ? angle + 2 * kPi : angle;
}

double parameterOfAngle(double angle, double ratio) {
  if (std::fabs(angle - 2 * kPi) < 1e-12) return 2 * kPi;
  double parameter = std::atan2(std::sin(angle) / ratio, std::cos(angle));
  return parameter < 0 ? parameter + 2 * kPi : parameter;
}

std::optional<Value> ellipseProperty(const Value& data, const std::wstring& name) {
  Value major = groupOf(data, 11);
  double ratio = realOr(data, 40, 1.0), a = vectorLength(major);
  double start = realOr(data, 41, 0.0), end = realOr(data, 42, 2 * kPi);
  if (name == L"CENTER") return point3(groupOf(data, 10));
  if (name == L"MAJORAXIS") return point3(major);
  if (name == L"MINORAXIS") {
    // The normal crossed with the major axis, shortened by the ratio.
    Value n = groupOf(data, 210);
    double nx = n.isCons() ? coordinate(n, 0) : 0, ny = n.isCons() ? coordinate(n, 1) : 0,
           nz = n.isCons() ? coordinate(n, 2) : 1;
    double mx = coordinate(major, 0), my = coordinate(major, 1), mz = coordinate(major, 2);
    ListBuilder b;
    b.add(Value::real(ratio * (ny * mz - nz * my)));
    b.add(Value::real(ratio * (nz * mx - nx * mz)));
    b.add(Value::real(ratio * (nx * my - ny * mx)));
    return b.take();
  }
  if (name == L"RADIUSRATIO") return Value::real(ratio);
  if (name == L"MAJORRADIUS") return Value::real(a);
  if (name == L"MINORRADIUS") return Value::real(a * ratio);
  if (name == L"STARTPARAMETER") return Value::real(start);
  if (name == L"ENDPARAMETER") return Value::real(end);
  if (name == L"STARTANGLE") return Value::real(angleOfParameter(start, ratio));
  if (name == L"ENDANGLE") return Value::real(angleOfParameter(end, ratio));
  if (name == L"AREA" && std::fabs(end - start - 2 * kPi) < 1e-12) return Value::real(kPi * a * a * ratio);
  return std::nullopt;
}

bool putEllipse(Interp& interp, const Value& data, const std::wstring& name, const Value& value) {
  double ratio = realOr(data, 40, 1.0);
  if (name == L"CENTER") return putGroup(interp, data, 10, pointValue(value)), true;
  if (name == L"MAJORAXIS") return putGroup(interp, data, 11, pointValue(value)), true;
  if (name == L"RADIUSRATIO") {
    double r = numberOf(value);
    if (r <= 0 || r > 1) raise(L"Automation Error. Invalid input");
    return putGroup(interp, data, 40, Value::real(r)), true;
  }
  if (name == L"MAJORRADIUS" || name == L"MINORRADIUS") {
    // The major axis keeps its direction and the ratio stays; the minor radius changes the ratio.
    Value major = groupOf(data, 11);
    double a = vectorLength(major), r = numberOf(value);
    if (r <= 0 || a == 0) raise(L"Automation Error. Invalid input");
    if (name == L"MINORRADIUS") {
      if (r > a) raise(L"Automation Error. Invalid input");
      return putGroup(interp, data, 40, Value::real(r / a)), true;
    }
    ListBuilder axis;
    for (int k = 0; k < 3; ++k) axis.add(Value::real(coordinate(major, k) * r / a));
    return putGroup(interp, data, 11, axis.take()), true;
  }
  if (name == L"STARTPARAMETER") return putGroup(interp, data, 41, Value::real(numberOf(value))), true;
  if (name == L"ENDPARAMETER") return putGroup(interp, data, 42, Value::real(numberOf(value))), true;
  if (name == L"STARTANGLE") return putGroup(interp, data, 41, Value::real(parameterOfAngle(numberOf(value), ratio))), true;
  if (name == L"ENDANGLE") return putGroup(interp, data, 42, Value::real(parameterOfAngle(numberOf(value), ratio))), true;
  return false;
}

// --- splines -----------------------------------------------------------------------------------

std::optional<Value> splineProperty(const Value& data, const std::wstring& name) {
  int flags = intOr(data, 70, 0);
  if (name == L"DEGREE") return Value::integer(intOr(data, 71, 3));
  if (name == L"NUMBEROFCONTROLPOINTS") return Value::integer(int32_t(groupsOf(data, 10).size()));
  if (name == L"NUMBEROFFITPOINTS") return Value::integer(int32_t(groupsOf(data, 11).size()));
  if (name == L"CONTROLPOINTS") return flatPoints(groupsOf(data, 10), 3);
  if (name == L"FITPOINTS") return flatPoints(groupsOf(data, 11), 3);
  if (name == L"KNOTS") return numberList(groupsOf(data, 40));
  if (name == L"WEIGHTS") return numberList(groupsOf(data, 41));
  if (name == L"CLOSED") return boolean(flags & 1);
  if (name == L"ISPERIODIC") return boolean(flags & 2);
  if (name == L"ISRATIONAL") return boolean(flags & 4);
  if (name == L"ISPLANAR") return boolean(flags & 8);
  if (name == L"FITTOLERANCE") return Value::real(realOr(data, 44, 0.0));
  return std::nullopt;
}

// --- hatches -----------------------------------------------------------------------------------

// The area inside the hatch's polyline boundary paths without bulges (the shoelace sum, every
// path counted as the outer one would be less the islands inside it), or nothing.
std::optional<double> hatchArea(const Value& data) {
  std::vector<std::vector<std::pair<double, double>>> loops;
  bool inPolyline = false, simple = true;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    int code = groupCode(car(*p));
    const Value& v = cdr(car(*p));
    if (code == 92) {
      inPolyline = v.type() == Type::Int && (v.asInt() & 2);
      if (!inPolyline) simple = false;
      loops.emplace_back();
    } else if (code == 72 && inPolyline && v.type() == Type::Int && v.asInt() != 0) {
      simple = false;  // a path with bulges
    } else if (code == 10 && inPolyline && !loops.empty()) {
      loops.back().push_back({coordinate(v, 0), coordinate(v, 1)});
    } else if (code == 97) {
      inPolyline = false;
    }
  }
  if (!simple || loops.empty()) return std::nullopt;
  std::vector<double> areas;
  for (const auto& loop : loops) {
    double twice = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
      const auto& [x1, y1] = loop[i];
      const auto& [x2, y2] = loop[(i + 1) % loop.size()];
      twice += x1 * y2 - x2 * y1;
    }
    areas.push_back(std::fabs(twice) / 2);
  }
  // The first path is the outer one; the others are islands within it.
  double area = areas[0];
  for (size_t i = 1; i < areas.size(); ++i) area -= areas[i];
  return area;
}

std::optional<Value> hatchProperty(const Value& data, const std::wstring& name) {
  if (name == L"PATTERNNAME") return groupOf(data, 2).type() == Type::Str ? groupOf(data, 2) : makeString(L"");
  // acHatchPatternTypeUserDefined 0, PreDefined 1, CustomDefined 2: the 76 group's values.
  if (name == L"PATTERNTYPE") return Value::integer(intOr(data, 76, 1));
  if (name == L"PATTERNSCALE") return Value::real(realOr(data, 41, 1.0));
  // The entity list holds the angle in degrees; the property is in radians.
  if (name == L"PATTERNANGLE") return Value::real(realOr(data, 52, 0.0) * kPi / 180);
  if (name == L"PATTERNSPACE") return Value::real(realOr(data, 41, 1.0));
  if (name == L"ASSOCIATIVEHATCH") return boolean(intOr(data, 71, 0) != 0);
  if (name == L"HATCHSTYLE") return Value::integer(intOr(data, 75, 0));
  if (name == L"NUMBEROFLOOPS") return Value::integer(intOr(data, 91, 0));
  if (name == L"ELEVATION") return Value::real(coordinate(groupOf(data, 10), 2));
  if (name == L"AREA")
    if (std::optional<double> area = hatchArea(data)) return Value::real(*area);
  return std::nullopt;
}

bool putHatch(Interp& interp, const Value& data, const std::wstring& name, const Value& value) {
  if (name == L"PATTERNSCALE") return putGroup(interp, data, 41, Value::real(numberOf(value))), true;
  if (name == L"PATTERNANGLE") return putGroup(interp, data, 52, Value::real(numberOf(value) * 180 / kPi)), true;
  return false;
}

// --- block references and attributes -------------------------------------------------------------

std::optional<Value> insertProperty(Interp& interp, const VlaObject& o, const Value& data, const std::wstring& name) {
  if (name == L"XSCALEFACTOR") return Value::real(realOr(data, 41, 1.0));
  if (name == L"YSCALEFACTOR") return Value::real(realOr(data, 42, 1.0));
  if (name == L"ZSCALEFACTOR") return Value::real(realOr(data, 43, 1.0));
  if (name == L"NAME" || name == L"EFFECTIVENAME") return groupOf(data, 2);
  if (name == L"HASATTRIBUTES") {
    Value next = callNamed(interp, L"entnext", {o.ename});
    Value type = next.isNil() ? Value() : groupOf(callNamed(interp, L"entget", {next}), 0);
    return boolean(intOr(data, 66, 0) == 1 && type.type() == Type::Str && type.as<String>()->text == L"ATTRIB");
  }
  return std::nullopt;
}

bool putInsert(Interp& interp, const Value& data, const std::wstring& name, const Value& value) {
  static constexpr std::pair<const wchar_t*, int> kScales[] = {
      {L"XSCALEFACTOR", 41}, {L"YSCALEFACTOR", 42}, {L"ZSCALEFACTOR", 43}};
  for (const auto& [property, code] : kScales)
    if (name == property) {
      double k = numberOf(value);
      if (k == 0) raise(L"Automation Error. Invalid input");
      putGroup(interp, data, code, Value::real(k));
      return true;
    }
  return false;
}

std::optional<Value> attributeProperty(const Value& data, const std::wstring& name) {
  if (name == L"TAGSTRING") return groupOf(data, 2);
  if (name == L"TEXTSTRING") return groupOf(data, 1);
  if (name == L"INSERTIONPOINT") return point3(groupOf(data, 10));
  if (name == L"HEIGHT") return Value::real(realOr(data, 40, 0.0));
  if (name == L"ROTATION") return Value::real(realOr(data, 50, 0.0));
  return std::nullopt;
}

bool putAttribute(Interp& interp, const Value& data, const std::wstring& name, const Value& value) {
  if (name != L"TEXTSTRING" && name != L"TAGSTRING") return false;
  if (value.type() != Type::Str) raiseBadType(L"stringp", value);
  putGroup(interp, data, name == L"TEXTSTRING" ? 1 : 2, value);
  return true;
}

}  // namespace

std::optional<Value> typeProperty(Interp& interp, const VlaObject& o, const Value& data, const std::wstring& name) {
  if (isType(o, L"MTEXT")) return mtextProperty(data, name);
  if (isType(o, L"POLYLINE")) return polylineProperty(interp, o, data, name);
  if (isType(o, L"ELLIPSE")) return ellipseProperty(data, name);
  if (isType(o, L"SPLINE")) return splineProperty(data, name);
  if (isType(o, L"HATCH")) return hatchProperty(data, name);
  if (isType(o, L"INSERT")) return insertProperty(interp, o, data, name);
  if (isType(o, L"ATTRIB")) return attributeProperty(data, name);
  return std::nullopt;
}

bool putTypeProperty(Interp& interp, const VlaObject& o, const Value& data, const std::wstring& name,
                     const Value& value) {
  if (isType(o, L"MTEXT")) return putMtext(interp, data, name, value);
  if (isType(o, L"POLYLINE")) return putPolyline(interp, o, data, name, value);
  if (isType(o, L"ELLIPSE")) return putEllipse(interp, data, name, value);
  if (isType(o, L"HATCH")) return putHatch(interp, data, name, value);
  if (isType(o, L"INSERT")) return putInsert(interp, data, name, value);
  if (isType(o, L"ATTRIB")) return putAttribute(interp, data, name, value);
  return false;
}

bool isBooleanProperty(const std::wstring& name) {
  return name == L"VISIBLE" || name == L"CLOSED" || name == L"HASATTRIBUTES" || name == L"ISPERIODIC" ||
         name == L"ISRATIONAL" || name == L"ISPLANAR" || name == L"ASSOCIATIVEHATCH";
}

bool isReadOnlyProperty(const std::wstring& name) {
  static constexpr const wchar_t* kNames[] = {
      L"HANDLE",        L"OBJECTNAME",     L"OBJECTID",      L"OWNERID",       L"LENGTH",
      L"AREA",          L"ARCLENGTH",      L"CIRCUMFERENCE", L"MINORAXIS",     L"DEGREE",         L"NUMBEROFCONTROLPOINTS",             L"NUMBEROFFITPOINTS",
      L"ISPERIODIC",    L"ISRATIONAL",     L"ISPLANAR",      L"HASATTRIBUTES", L"PATTERNNAME",
      L"PATTERNTYPE",   L"NUMBEROFLOOPS",  L"FULLNAME",      L"PATH",          L"EFFECTIVENAME"};
  for (const wchar_t* n : kNames)
    if (name == n) return true;
  return false;
}

}  // namespace zyn::lisp::vla

namespace zyn::lisp::vla {

double coordinate(const Value& point, int axis) {
  const Value* p = &point;
  for (int i = 0; i < axis && p->isCons(); ++i) p = &cdr(*p);
  return p->isCons() && car(*p).isNumber() ? car(*p).asNumber() : 0.0;
}

Value point3(const Value& point) {
  ListBuilder b;
  for (int axis = 0; axis < 3; ++axis) b.add(Value::real(coordinate(point, axis)));
  return b.take();
}

void putGroup(Interp& interp, const Value& data, int code, const Value& value) {
  ListBuilder b;
  bool replaced = false;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (!replaced && item.isCons() && car(item).type() == Type::Int && car(item).asInt() == code) {
      b.add(cons(Value::integer(code), value));
      replaced = true;
    } else {
      b.add(item);
    }
  }
  if (!replaced) b.add(cons(Value::integer(code), value));
  if (callNamed(interp, L"entmod", {b.take()}).isNil()) raise(L"Automation Error. Invalid input");
}

bool isTrue(const Value& v) {
  if (v.type() == Type::Sym) return v.asSymbol()->name == L":VLAX-TRUE" || v.asSymbol() == symbolT();
  return v.isNumber() && v.asNumber() != 0;
}

}  // namespace zyn::lisp::vla
