// Properties and methods of the drawing's objects: vlax-get, vlax-put, vlax-invoke and their
// -property/-method forms, vlax-property-available-p, vlax-method-applicable-p, and the
// generated vla-get-NAME, vla-put-NAME and vla-NAME forms that vl-load-com makes answer.
#include <cmath>
#include <optional>
#include <string_view>

#include "db/curve_measure.h"
#include "editor/editor.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/color_object.h"
#include "lisp/vla/entity_properties.h"
#include "lisp/vla/vla_methods.h"
#include "lisp/vla/vla_object.h"
#include "lisp/vla/vla_variant.h"

namespace zyn::lisp::vla {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool isType(const VlaObject& o, const wchar_t* type) { return o.entityType == type; }

// How a property maps onto the entity's groups.
struct GroupProperty {
  const wchar_t* name;
  int code;
  bool (*applies)(const VlaObject&);
};

bool anyEntity(const VlaObject& o) { return isDrawable(o); }
bool anyRecord(const VlaObject& o) { return o.kind == Kind::Entity; }
bool lineOnly(const VlaObject& o) { return isType(o, L"LINE"); }
bool circular(const VlaObject& o) { return isType(o, L"CIRCLE") || isType(o, L"ARC"); }
bool arcOnly(const VlaObject& o) { return isType(o, L"ARC"); }
bool textOnly(const VlaObject& o) { return isType(o, L"TEXT"); }
bool textOrInsert(const VlaObject& o) { return isType(o, L"TEXT") || isType(o, L"INSERT"); }
bool pointOnly(const VlaObject& o) { return isType(o, L"POINT"); }
bool tableRecord(const VlaObject& o) { return o.kind == Kind::Entity && !isDrawable(o); }

// The properties kept in one group each (AutoCAD ActiveX reference, AcadEntity and the
// entity interfaces).
constexpr GroupProperty kGroupProperties[] = {
    {L"LAYER", 8, anyEntity},         {L"LINETYPE", 6, anyEntity},
    {L"LINETYPESCALE", 48, anyEntity}, {L"HANDLE", 5, anyRecord},
    {L"STARTPOINT", 10, lineOnly},    {L"ENDPOINT", 11, lineOnly},
    {L"CENTER", 10, circular},        {L"RADIUS", 40, circular},
    {L"STARTANGLE", 50, arcOnly},     {L"ENDANGLE", 51, arcOnly},
    {L"INSERTIONPOINT", 10, textOrInsert}, {L"TEXTSTRING", 1, textOnly},
    {L"HEIGHT", 40, textOnly},        {L"ROTATION", 50, textOrInsert},
    {L"COORDINATES", 10, pointOnly},  {L"NAME", 2, tableRecord},
};

const GroupProperty* groupProperty(const VlaObject& o, const std::wstring& name) {
  for (const GroupProperty& p : kGroupProperties)
    if (name == p.name && p.applies(o)) return &p;
  return nullptr;
}

// The default a group takes when the entity leaves it out.
Value groupDefault(int code) {
  switch (code) {
    case 6: return makeString(L"ByLayer");
    case 48: return Value::real(1.0);
    case 50: return Value::real(0.0);
    default: return Value();
  }
}

const wchar_t* objectNameOf(const VlaObject& o) {
  static constexpr std::pair<const wchar_t*, const wchar_t*> kNames[] = {
      {L"LINE", L"AcDbLine"},          {L"CIRCLE", L"AcDbCircle"},  {L"ARC", L"AcDbArc"},
      {L"LWPOLYLINE", L"AcDbPolyline"}, {L"POINT", L"AcDbPoint"},   {L"TEXT", L"AcDbText"},
      {L"INSERT", L"AcDbBlockReference"}, {L"LAYER", L"AcDbLayerTableRecord"},
      {L"BLOCK_RECORD", L"AcDbBlockTableRecord"}, {L"STYLE", L"AcDbTextStyleTableRecord"},
      {L"LTYPE", L"AcDbLinetypeTableRecord"}, {L"MTEXT", L"AcDbMText"}, {L"ELLIPSE", L"AcDbEllipse"},
      {L"SPLINE", L"AcDbSpline"}, {L"HATCH", L"AcDbHatch"}, {L"ATTRIB", L"AcDbAttribute"},
      {L"DIMSTYLE", L"AcDbDimStyleTableRecord"}, {L"LAYOUT", L"AcDbLayout"},
      {L"DICTIONARY", L"AcDbDictionary"}, {L"XRECORD", L"AcDbXrecord"}, {L"BLOCK", L"AcDbBlockTableRecord"},
  };
  for (const auto& [type, name] : kNames)
    if (o.entityType == type) return name;
  return nullptr;
}



// Coordinates of a light polyline: x1 y1 x2 y2 ... in one list.
Value polylineCoordinates(const Value& data) {
  ListBuilder b;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (!item.isCons() || car(item).type() != Type::Int || car(item).asInt() != 10) continue;
    b.add(Value::real(coordinate(cdr(item), 0)));
    b.add(Value::real(coordinate(cdr(item), 1)));
  }
  return b.take();
}

double distance(const Value& a, const Value& b) {
  double dx = coordinate(b, 0) - coordinate(a, 0), dy = coordinate(b, 1) - coordinate(a, 1),
         dz = coordinate(b, 2) - coordinate(a, 2);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The sweep of an arc from its start angle counter-clockwise to its end angle.
double arcSweep(double start, double end) {
  double sweep = std::fmod(end - start, 2 * kPi);
  return sweep <= 0 ? sweep + 2 * kPi : sweep;
}

// A property computed from several groups, or nil with found false.
Value computedProperty(const VlaObject& o, const Value& data, const std::wstring& name,
                       bool& found) {
  found = true;
  if (name == L"OBJECTNAME" && isType(o, L"POLYLINE")) {
    Value flags = groupOf(data, 70);
    bool threeD = flags.type() == Type::Int && (flags.asInt() & 8);
    return makeString(threeD ? L"AcDb3dPolyline" : L"AcDb2dPolyline");
  }
  if (name == L"OBJECTNAME" && objectNameOf(o)) return makeString(objectNameOf(o));
  if (name == L"OBJECTID") return Value::integer(int32_t(o.ename.as<Name>()->words[0]));
  if (name == L"OWNERID") {
    Value owner = groupOf(data, 330);
    if (owner.type() == Type::Ename) return Value::integer(int32_t(owner.as<Name>()->words[0]));
  }
  if (isDrawable(o)) {
    if (name == L"COLOR") {
      Value c = groupOf(data, 62);
      return c.type() == Type::Int ? c : Value::integer(256);  // acByLayer
    }
    if (name == L"VISIBLE") {
      Value v = groupOf(data, 60);
      return Value::integer(v.type() == Type::Int && v.asInt() == 1 ? 0 : -1);
    }
  }
  if (isType(o, L"LINE") && name == L"LENGTH") return Value::real(distance(groupOf(data, 10), groupOf(data, 11)));
  if (isType(o, L"ARC") && name == L"ARCLENGTH") {
    double sweep = arcSweep(groupOf(data, 50).asNumber(), groupOf(data, 51).asNumber());
    return Value::real(groupOf(data, 40).asNumber() * sweep);
  }
  if (isType(o, L"CIRCLE") && name == L"AREA") {
    double r = groupOf(data, 40).asNumber();
    return Value::real(kPi * r * r);
  }
  if (isType(o, L"CIRCLE") && name == L"CIRCUMFERENCE")
    return Value::real(2 * kPi * groupOf(data, 40).asNumber());
  if (isType(o, L"LWPOLYLINE")) {
    if (name == L"COORDINATES") return polylineCoordinates(data);
    if (name == L"CLOSED") {
      Value flags = groupOf(data, 70);
      return Value::integer(flags.type() == Type::Int && (flags.asInt() & 1) ? -1 : 0);
    }
  }
  found = false;
  return Value();
}

// Length and Area of polylines and Area of splines, measured along the entity's curve as the
// vlax-curve functions measure it (an open curve's area is closed by the chord).
std::optional<Value> measuredProperty(Interp& interp, const VlaObject& o, const std::wstring& name) {
  const bool polyline = isType(o, L"LWPOLYLINE") || isType(o, L"POLYLINE");
  if (!(polyline && (name == L"LENGTH" || name == L"AREA")) && !(isType(o, L"SPLINE") && name == L"AREA"))
    return std::nullopt;
  const db::Database& d = interp.editor.database();
  const db::Object* entity = d.get(idOfEname(o.ename));
  db::CurvePath path;
  if (!entity || !db::curvePathOf(d, *entity, path)) return std::nullopt;
  return Value::real(name == L"LENGTH" ? db::pathLength(path) : db::pathArea(path));
}

// The collections a document has as properties.
std::optional<Kind> documentCollection(const std::wstring& name) {
  static constexpr std::pair<const wchar_t*, Kind> kCollections[] = {
      {L"MODELSPACE", Kind::ModelSpace}, {L"PAPERSPACE", Kind::PaperSpace}, {L"LAYERS", Kind::Layers},
      {L"BLOCKS", Kind::Blocks},         {L"TEXTSTYLES", Kind::TextStyles}, {L"LINETYPES", Kind::Linetypes},
      {L"DIMSTYLES", Kind::DimStyles},   {L"LAYOUTS", Kind::Layouts},       {L"DICTIONARIES", Kind::Dictionaries},
  };
  for (const auto& [property, kind] : kCollections)
    if (name == property) return kind;
  return std::nullopt;
}

// The document's Path: its folder without the last backslash (a drive's root keeps it; the
// current folder for a new drawing); FullName: the folder and the file name, or "" for a
// drawing never saved.
Value documentPath(Interp& interp, bool full) {
  const std::wstring prefix = callNamed(interp, L"getvar", {makeString(L"DWGPREFIX")}).as<String>()->text;
  if (full) {
    Value titled = callNamed(interp, L"getvar", {makeString(L"DWGTITLED")});
    if (titled.type() != Type::Int || titled.asInt() == 0) return makeString(L"");
    return makeString(prefix + callNamed(interp, L"getvar", {makeString(L"DWGNAME")}).as<String>()->text);
  }
  std::wstring folder = prefix;
  bool root = folder.size() == 3 && folder[1] == L':';
  if (!root && folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return makeString(folder);
}

// The name a layout or dictionary object has: the layout's own, the dictionary's key in its owner.
std::optional<Value> objectName(Interp& interp, const VlaObject& o, const Value& data) {
  if (isType(o, L"LAYOUT")) {
    // The plot settings have a 1 group of their own before the layout's name.
    Value name;
    for (const Value* p = &data; p->isCons(); p = &cdr(*p))
      if (car(*p).isCons() && car(car(*p)).type() == Type::Int && car(car(*p)).asInt() == 1) name = cdr(car(*p));
    return name;
  }
  if (!isType(o, L"DICTIONARY") && !isType(o, L"XRECORD")) return std::nullopt;
  Value owner = groupOf(data, 330);
  if (owner.type() != Type::Ename) return makeString(L"");
  Value ownerData = callNamed(interp, L"entget", {owner});
  Value key;
  for (const Value* p = &ownerData; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (!item.isCons() || car(item).type() != Type::Int) continue;
    if (car(item).asInt() == 3) key = cdr(item);
    if ((car(item).asInt() == 350 || car(item).asInt() == 360) && cdr(item).type() == Type::Ename &&
        cdr(item).as<Name>()->words[0] == o.ename.as<Name>()->words[0])
      return key;
  }
  return makeString(L"");
}

// A property's value as vlax-get gives it: points as lists, booleans as -1 and 0.
Value getProperty(Interp& interp, const VlaObject& o, const std::wstring& name) {
  if (o.kind == Kind::Document) {
    if (name == L"NAME") return callNamed(interp, L"getvar", {makeString(L"DWGNAME")});
    if (name == L"FULLNAME" || name == L"PATH") return documentPath(interp, name == L"FULLNAME");
    if (std::optional<Kind> collection = documentCollection(name)) return makeObject(interp, *collection);
  }
  if (o.kind == Kind::Application && name == L"ACTIVEDOCUMENT") return makeObject(interp, Kind::Document);
  if (o.kind == Kind::Color) return colorProperty(o, name);
  if (o.kind == Kind::Entity && isDrawable(o) && name == L"TRUECOLOR") return trueColorOf(liveData(interp, o));
  if (o.kind != Kind::Entity) raiseUnknownName(name);
  Value data = liveData(interp, o);
  bool found = false;
  Value computed = computedProperty(o, data, name, found);
  if (found) return computed;
  if (std::optional<Value> v = measuredProperty(interp, o, name)) return *v;
  if (std::optional<Value> v = typeProperty(interp, o, data, name)) return *v;
  if (name == L"NAME")
    if (std::optional<Value> v = objectName(interp, o, data)) return *v;
  if (name == L"COUNT" && (isType(o, L"DICTIONARY") || isType(o, L"BLOCK")))
    return Value::integer(int32_t(collectionMembers(interp, o).size()));
  const GroupProperty* p = groupProperty(o, name);
  if (!p) raiseUnknownName(name);
  Value v = groupOf(data, p->code);
  if (v.isNil()) v = groupDefault(p->code);
  if (v.isCons()) return point3(v);
  return v;
}


// New vertices for a light polyline from x1 y1 x2 y2 ...: its vertex groups (10, and the
// widths and bulges that go with each) give way to plain vertices.
void putPolylineCoordinates(Interp& interp, const Value& data, const Value& value) {
  std::vector<Value> xy = listItems(value.isList() ? value : Value());
  if (xy.size() < 4 || xy.size() % 2) raise(L"Automation Error. Invalid input");
  for (const Value& n : xy)
    if (!n.isNumber()) raiseBadType(messages::kNumberp, n);
  ListBuilder b;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    int code = item.isCons() && car(item).type() == Type::Int ? car(item).asInt() : 0;
    if (code == 10 || code == 40 || code == 41 || code == 42 || code == 91) continue;
    if (code == 90) {
      b.add(cons(Value::integer(90), Value::integer(int32_t(xy.size() / 2))));
      continue;
    }
    b.add(item);
  }
  for (size_t i = 0; i < xy.size(); i += 2) {
    ListBuilder point;
    point.add(Value::real(xy[i].asNumber()));
    point.add(Value::real(xy[i + 1].asNumber()));
    b.add(cons(Value::integer(10), point.take()));
  }
  if (callNamed(interp, L"entmod", {b.take()}).isNil()) raise(L"Automation Error. Invalid input");
}


void putProperty(Interp& interp, VlaObject& o, const std::wstring& name, const Value& value) {
  if (o.kind == Kind::Color) return putColorProperty(o, name, value);
  if (o.kind != Kind::Entity) raiseUnknownName(name);
  Value data = liveData(interp, o);
  if (isDrawable(o) && name == L"TRUECOLOR") return putTrueColor(interp, data, value);
  if (isDrawable(o) && name == L"COLOR") {
    if (value.type() != Type::Int) raiseBadType(messages::kFixnump, value);
    return putGroup(interp, data, 62, value);
  }
  if (isDrawable(o) && name == L"VISIBLE") return putGroup(interp, data, 60, Value::integer(isTrue(value) ? 0 : 1));
  if (isType(o, L"LWPOLYLINE") && name == L"CLOSED") {
    Value flags = groupOf(data, 70);
    int f = flags.type() == Type::Int ? flags.asInt() : 0;
    return putGroup(interp, data, 70, Value::integer(isTrue(value) ? (f | 1) : (f & ~1)));
  }
  if (isType(o, L"LWPOLYLINE") && name == L"COORDINATES") return putPolylineCoordinates(interp, data, value);
  // A read-only property is no name that can be set, as the existing Handle says.
  if (isReadOnlyProperty(name)) raiseUnknownName(name);
  if (putTypeProperty(interp, o, data, name, value)) return;
  const GroupProperty* p = groupProperty(o, name);
  if (!p || name == L"HANDLE" || name == L"NAME") raiseUnknownName(name);
  putGroup(interp, data, p->code, value);
}

// --- methods ------------------------------------------------------------------------------------

Value entityMethod(Interp& interp, const VlaObject& o, const std::wstring& name, std::span<const Value> rest,
                   bool plain) {
  liveData(interp, o);
  if (isDrawable(o)) {
    if (std::optional<Value> v = geometryMethod(interp, o, name, rest, plain)) return *v;
    if (std::optional<Value> v = curveMethod(interp, o, name, rest, plain)) return *v;
  }
  if (name == L"DELETE") {
    callNamed(interp, L"entdel", {o.ename});
    return Value();
  }
  if (name == L"UPDATE") {
    callNamed(interp, L"entupd", {o.ename});
    return Value();
  }
  if (name == L"HIGHLIGHT") {
    bool on = !rest.empty() && isTrue(rest[0]);
    callNamed(interp, L"redraw", {o.ename, Value::integer(on ? 3 : 4)});
    return Value();
  }
  raiseUnknownName(name);
}

Value documentMethod(Interp& interp, const std::wstring& name, std::span<const Value> rest) {
  if (name == L"GETVARIABLE" && rest.size() == 1) return callNamed(interp, L"getvar", {rest[0]});
  if (name == L"SETVARIABLE" && rest.size() == 2) {
    callNamed(interp, L"setvar", {rest[0], rest[1]});
    return Value();
  }
  if (name == L"REGEN") return Value();
  if (name == L"SENDCOMMAND") {
    if (rest.size() != 1) rest.empty() ? raiseTooFew() : raiseTooMany();
    Value text = plainValue(rest[0]);
    if (text.type() != Type::Str) raiseBadType(L"stringp", rest[0]);
    // Typed once the LISP expression that sent it returns, as text typed at the command line.
    interp.sentCommands.push_back(text.as<String>()->text);
    return Value();
  }
  if (name == L"GETINTERFACEOBJECT" && rest.size() == 1) return interfaceObject(interp, plainValue(rest[0]));
  if (std::optional<Value> v = undoMethod(interp, name, rest)) return *v;
  raiseUnknownName(name);
}

Value invoke(Interp& interp, VlaObject& o, const std::wstring& name, std::span<const Value> rest,
             bool plain) {
  if (o.kind == Kind::Entity) return entityMethod(interp, o, name, rest, plain);
  if (o.kind == Kind::Document) return documentMethod(interp, name, rest);
  if (o.kind == Kind::Application && name == L"GETINTERFACEOBJECT" && rest.size() == 1)
    return interfaceObject(interp, plainValue(rest[0]));
  if (o.kind == Kind::Color) return colorMethod(o, name, rest);
  if (std::optional<Value> v = spaceMethod(interp, o, name, rest)) return *v;
  if (std::optional<Value> v = collectionAdd(interp, o, name, rest)) return *v;
  raiseUnknownName(name);
}

bool hasProperty(Interp& interp, const VlaObject& o, const std::wstring& name) {
  try {
    getProperty(interp, o, name);
    return true;
  } catch (LispError&) {
    return false;
  }
}

bool hasMethod(const VlaObject& o, const std::wstring& name) {
  if (o.kind == Kind::Entity && isDrawable(o)) {
    if (name == L"GETATTRIBUTES") return o.entityType == L"INSERT";
    return name == L"DELETE" || name == L"UPDATE" || name == L"HIGHLIGHT" || isGeometryMethod(name) ||
           isCurveMethod(name);
  }
  if (o.kind == Kind::Document)
    return name == L"GETVARIABLE" || name == L"SETVARIABLE" || name == L"REGEN" || name == L"STARTUNDOMARK" ||
           name == L"ENDUNDOMARK" || name == L"SENDCOMMAND";
  if (o.kind == Kind::Color) return name == L"SETRGB";
  if (o.kind == Kind::Layers || o.kind == Kind::Dictionaries) return name == L"ADD" || name == L"ITEM";
  if (o.kind == Kind::ModelSpace || o.kind == Kind::PaperSpace) return isSpaceMethod(name);
  return false;
}

// A property's value as vla-get-NAME and vlax-get-property give it: points and coordinates
// as variants of doubles, Booleans as :vlax-true and :vlax-false.
Value activeXValue(Interp& interp, const VlaObject& o, const std::wstring& name) {
  Value v = getProperty(interp, o, name);
  if (isBooleanProperty(name) && v.type() == Type::Int)
    return Value::symbol(intern(interp, v.asInt() ? L":VLAX-TRUE" : L":VLAX-FALSE"));
  if (v.isCons()) return doublesVariant(v);
  return v;
}

// --- the built-ins ------------------------------------------------------------------------------

Value vlaxGetOf(Args& args) {
  args.expect(2);
  return getProperty(args.interp(), objectArg(args, 0), upperName(args[1]));
}

Value vlaxGetPropertyOf(Args& args) {
  args.expect(2);
  return activeXValue(args.interp(), objectArg(args, 0), upperName(args[1]));
}

Value vlaxPutOf(Args& args) {
  args.expect(3);
  putProperty(args.interp(), objectArg(args, 0), upperName(args[1]), plainValue(args[2]));
  return Value();
}

// vlax-invoke gives and takes lists; vlax-invoke-method, like vla-NAME, variants and safe arrays.
Value invokeOf(Args& args, bool plain) {
  args.expect(2, size_t(-1));
  VlaObject& o = objectArg(args, 0);
  return invoke(args.interp(), o, upperName(args[1]), args.all().subspan(2), plain);
}

Value vlaxInvokeOf(Args& args) { return invokeOf(args, true); }
Value vlaxInvokeMethodOf(Args& args) { return invokeOf(args, false); }

Value vlaxPropertyAvailablePOf(Args& args) {
  args.expect(2, 3);
  VlaObject& o = objectArg(args, 0);
  std::wstring name = upperName(args[1]);
  if (!hasProperty(args.interp(), o, name)) return Value();
  if (args[2].isNil()) return t();
  // Asked whether it can be changed: the read-only ones say no.
  return truth(!isReadOnlyProperty(name));
}

Value vlaxMethodApplicablePOf(Args& args) {
  args.expect(2);
  return truth(hasMethod(objectArg(args, 0), upperName(args[1])));
}

// vla-get-NAME, vla-put-NAME and vla-NAME for any NAME: what the object model calls them.
bool acceptsGenerated(const Symbol& name) { return std::wstring_view(name.name).starts_with(L"VLA-"); }

Value callGenerated(Interp& interp, const Symbol& symbol, const Value* args, size_t count) {
  std::wstring_view name = std::wstring_view(symbol.name).substr(4);
  if (count == 0) raiseTooFew();
  Args view(interp, args, count);
  VlaObject& o = objectArg(view, 0);
  if (name.starts_with(L"GET-")) {
    if (count > 1) raiseTooMany();
    return activeXValue(interp, o, std::wstring(name.substr(4)));
  }
  if (name.starts_with(L"PUT-")) {
    if (count < 2) raiseTooFew();
    if (count > 2) raiseTooMany();
    putProperty(interp, o, std::wstring(name.substr(4)), plainValue(args[1]));
    return Value();
  }
  return invoke(interp, o, std::wstring(name), view.all().subspan(1), false);
}

UnboundFunctionHook kGeneratedForms{acceptsGenerated, callGenerated};

// (vl-load-com): makes the generated vla- forms answer; nil.
Value vlLoadComOf(Args& args) {
  args.expect(0);
  args.interp().unboundFunctionHook = &kGeneratedForms;
  return Value();
}

Value selfNamed(Interp& interp, const wchar_t* name) { return Value::symbol(intern(interp, name)); }
Value makeVlaxTrue(Interp& interp) { return selfNamed(interp, L":VLAX-TRUE"); }
Value makeVlaxFalse(Interp& interp) { return selfNamed(interp, L":VLAX-FALSE"); }

}  // namespace

ZYN_LISP_BUILTIN(L"vl-load-com", vlLoadComOf);
ZYN_LISP_BUILTIN(L"vlax-get", vlaxGetOf);
ZYN_LISP_BUILTIN(L"vlax-get-property", vlaxGetPropertyOf);
ZYN_LISP_BUILTIN(L"vlax-put", vlaxPutOf);
ZYN_LISP_BUILTIN(L"vlax-put-property", vlaxPutOf);
ZYN_LISP_BUILTIN(L"vlax-invoke", vlaxInvokeOf);
ZYN_LISP_BUILTIN(L"vlax-invoke-method", vlaxInvokeMethodOf);
ZYN_LISP_BUILTIN(L"vlax-property-available-p", vlaxPropertyAvailablePOf);
ZYN_LISP_BUILTIN(L"vlax-method-applicable-p", vlaxMethodApplicablePOf);
ZYN_LISP_GLOBAL(L":vlax-true", makeVlaxTrue);
ZYN_LISP_GLOBAL(L":vlax-false", makeVlaxFalse);
ZYN_LISP_GLOBAL(L"vlax-true", makeVlaxTrue);
ZYN_LISP_GLOBAL(L"vlax-false", makeVlaxFalse);

}  // namespace zyn::lisp::vla
