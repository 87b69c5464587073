// The variables the editor keeps: those saved in the drawing live in its header, those of the
// view, the UCS and the extents are computed, and a few are checked against the drawing's tables.
#include <cmath>
#include <cwctype>
#include <set>

#include "db/entity_data.h"
#include "db/geometry.h"
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/sysvar_table.h"

namespace zyn::editor {

namespace {

// The variables a drawing saves (besides every dimension variable), and the group code each
// has in the drawing's header where the type's usual code is not the one.
const std::set<std::wstring>& drawingVariables() {
  static const std::set<std::wstring> names = {
      L"lunits",   L"luprec",   L"aunits",    L"auprec",   L"angbase",  L"angdir",   L"ltscale",
      L"celtscale", L"clayer",  L"cecolor",   L"celtype",  L"textstyle", L"textsize", L"limmin",
      L"limmax",   L"limcheck", L"insbase",   L"elevation", L"thickness", L"pdmode",  L"pdsize",
      L"plinewid", L"filletrad", L"mirrtext", L"attmode",  L"snapmode", L"snapunit", L"snapbase",
      L"snapang",  L"snapstyl", L"gridmode",  L"gridunit", L"orthomode", L"dragmode", L"regenmode",
      L"insunits"};
  return names;
}

int headerCode(const VarDefinition& def) {
  const std::wstring name = def.name;
  if (name == L"angbase" || name == L"snapang") return 50;
  if (name == L"clayer") return 8;
  if (name == L"cecolor") return 62;
  if (name == L"celtype") return 6;
  if (name == L"textstyle" || name == L"dimtxsty") return 7;
  if (name == L"dimstyle") return 2;
  switch (def.type) {
    case VarType::Short: return 70;
    case VarType::Long: return 90;
    case VarType::Real: return 40;
    case VarType::Point2d:
    case VarType::Point3d: return 10;
    case VarType::String: return 1;
  }
  return 1;
}

// The header's group as a value of the variable, or nothing when it has none of that kind.
std::optional<VarValue> fromHeader(const VarDefinition& def, const db::Groups* groups) {
  if (!groups || groups->empty()) return std::nullopt;
  const db::Group& g = groups->front();
  if (std::wstring_view(def.name) == L"cecolor") return VarValue(colourText(int(g.integer())));
  switch (def.type) {
    case VarType::Short: return VarValue(short(g.integer()));
    case VarType::Long: return VarValue(int32_t(g.integer()));
    case VarType::Real: return VarValue(g.real());
    case VarType::Point2d:
    case VarType::Point3d:
      if (const db::Point3* p = g.point()) return VarValue(VarPoint{p->x, p->y, def.type == VarType::Point2d ? 0.0 : p->z});
      return std::nullopt;
    case VarType::String:
      if (const std::wstring* s = g.str()) return VarValue(*s);
      return std::nullopt;
  }
  return std::nullopt;
}

db::Group toHeader(const VarDefinition& def, const VarValue& v) {
  const int code = headerCode(def);
  if (std::wstring(def.name) == L"cecolor") return db::Group(code, int32_t(colourNumber(std::get<std::wstring>(v)).value_or(256)));
  if (const short* s = std::get_if<short>(&v)) return db::Group(code, int32_t(*s));
  if (const int32_t* l = std::get_if<int32_t>(&v)) return db::Group(code, *l);
  if (const double* d = std::get_if<double>(&v)) return db::Group(code, *d);
  if (const VarPoint* p = std::get_if<VarPoint>(&v))
    return db::Group(code, db::Point3{p->x, p->y, p->z}, def.type == VarType::Point2d);
  return db::Group(code, std::get<std::wstring>(v));
}

VarValue pointValue(const Point3& p) { return VarValue(VarPoint{p.x, p.y, p.z}); }

bool isDrawingVariable(const std::wstring& name) { return drawingVariables().count(name) || name.rfind(L"dim", 0) == 0; }

// A check of a value against the drawing before it is kept, which may put it in the form the
// drawing holds; most variables have none.
bool checkAgainstDrawing(db::Database& db, const std::wstring& name, VarValue& v, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (name == L"clayer") {
    db::ObjectId id = db.findRecord(db::TableKind::Layer, std::get<std::wstring>(v));
    if (id.isNull()) return fail("no such layer");
    const db::Object* layer = db.get(id);
    if (layer->find(70) && (layer->find(70)->integer() & 1)) return fail("the layer is frozen");
    v = layer->name();
  } else if (name == L"textstyle" || name == L"dimtxsty") {
    db::ObjectId id = db.findRecord(db::TableKind::TextStyle, std::get<std::wstring>(v));
    if (id.isNull()) return fail("no such text style");
    v = db.get(id)->name();
  } else if (name == L"celtype") {
    const std::wstring& t = std::get<std::wstring>(v);
    if (db::sameSymbolName(t, L"BYLAYER") || db::sameSymbolName(t, L"BYBLOCK")) {
      v = upperCase(t);
    } else {
      db::ObjectId id = db.findRecord(db::TableKind::Linetype, t);
      if (id.isNull()) return fail("the linetype is not loaded");
      v = db.get(id)->name();
    }
  } else if (name == L"cecolor") {
    std::optional<int> n = colourNumber(std::get<std::wstring>(v));
    if (!n) return fail("not a colour");
    v = colourText(*n);
  } else if (name.rfind(L"dimblk", 0) == 0 || name == L"dimldrblk") {
    // "." names the default arrowhead, which the variable holds as "".
    if (std::get<std::wstring>(v) == L".") v = std::wstring();
  }
  return true;
}

using HeaderSetter = std::function<bool(const VarValue&, std::string*, bool check)>;

// The setter of a variable the drawing's header keeps: checked (unless the value goes back
// unchecked), then written to the header.
HeaderSetter headerSetter(Editor& ed, const VarDefinition& def) {
  const std::wstring name = def.name;
  const std::wstring key = L"$" + upperCase(name);
  return [&ed, def, key, name](const VarValue& value, std::string* why, bool checked) {
    VarValue v = value;
    if (checked && !checkAgainstDrawing(ed.database(), name, v, why)) return false;
    ed.database().setHeaderVariable(key, {toHeader(def, v)});
    return true;
  };
}

VarHooks headerHooks(Editor& ed, const VarDefinition& def, HeaderSetter store) {
  const std::wstring key = L"$" + upperCase(def.name);
  VarHooks hooks;
  hooks.get = [&ed, def, key] {
    std::optional<VarValue> v = fromHeader(def, ed.database().headerVariable(key));
    return v ? *v : def.value;
  };
  // dimstyle is read-only to programs; the dimensioning mode sets it through the editor.
  hooks.set = [store](const VarValue& value, std::string* why) { return store(value, why, true); };
  return hooks;
}

// The view, in the UCS.
void installViewHooks(Editor& ed, SystemVariables& vars) {
  vars.setHooks(L"viewsize", {[&ed] { return VarValue(ed.view().height); }, {}});
  vars.setHooks(L"viewctr", {[&ed] {
                               return pointValue(ed.ucsFrame().fromWorld(ed.displayFrame().toWorld(ed.view().centre)));
                             },
                             {}});
  auto screenCorner = [&ed](bool upperCorner) {
    Point3 lo, hi;
    ed.viewWindow(lo, hi);
    return pointValue(ed.ucsFrame().fromWorld(ed.displayFrame().toWorld(upperCorner ? hi : lo)));
  };
  vars.setHooks(L"vsmin", {[screenCorner] { return screenCorner(false); }, {}});
  vars.setHooks(L"vsmax", {[screenCorner] { return screenCorner(true); }, {}});
}

// The UCS, in the WCS.
void installUcsHooks(Editor& ed, SystemVariables& vars) {
  vars.setHooks(L"ucsorg", {[&ed] { return pointValue(ed.ucs().origin); }, {}});
  vars.setHooks(L"ucsxdir", {[&ed] { return pointValue(ed.ucsFrame().x); }, {}});
  vars.setHooks(L"ucsydir", {[&ed] { return pointValue(ed.ucsFrame().y); }, {}});
  vars.setHooks(L"worlducs", {[&ed] { return VarValue(short(ed.ucs().isWorld() ? 1 : 0)); }, {}});
}

// The extents of what model space holds; an empty drawing keeps the inverted default box.
void installExtentsHooks(Editor& ed, SystemVariables& vars) {
  auto extents = [&ed](bool upperCorner) {
    db::Database& db = ed.database();
    db::Extents box;
    for (db::ObjectId id = db.firstEntity(); !id.isNull(); id = db.nextEntity(id)) {
      const db::Object* o = db.get(id);
      if (!o || o->owner() != db.modelSpace()) continue;
      db::Extents e;
      if (db::entityExtents(db, *o, e)) box.add(e);
    }
    if (!box.valid()) return upperCorner ? pointValue({-1e20, -1e20, -1e20}) : pointValue({1e20, 1e20, 1e20});
    return pointValue(upperCorner ? box.max : box.min);
  };
  vars.setHooks(L"extmin", {[extents] { return extents(false); }, {}});
  vars.setHooks(L"extmax", {[extents] { return extents(true); }, {}});
}

}  // namespace

void Editor::installVariableHooks() {
  SystemVariables& vars = sysvars_;
  for (const VarDefinition& def : variableDefinitions()) {
    const std::wstring name = def.name;
    if (!isDrawingVariable(name)) continue;
    setters_[name] = headerSetter(*this, def);
    vars.setHooks(name, headerHooks(*this, def, setters_[name]));
  }
  installViewHooks(*this, vars);
  installUcsHooks(*this, vars);

  // 1 while a command runs, and 2 more while a transparent one runs inside it.
  vars.setHooks(L"cmdactive", {[this] {
                                 const CommandProcessor& p = *commands_;
                                 return VarValue(short(p.active() ? (p.depth() > 1 ? 3 : 1) : 0));
                               },
                               {}});
  installExtentsHooks(*this, vars);
}

namespace {

// The header's text for a variable, or its default where the header holds none.
std::wstring_view headerText(const db::Database& db, std::wstring_view key, std::wstring_view fallback) {
  const db::Groups* groups = db.headerVariable(key);
  if (!groups || groups->empty()) return fallback;
  const std::wstring* s = groups->front().str();
  return s ? std::wstring_view(*s) : fallback;
}

}  // namespace

Editor::NewEntityProperties Editor::newEntityProperties() {
  const db::Database& db = database();
  NewEntityProperties p{headerText(db, L"$CLAYER", L"0"), 256, headerText(db, L"$CELTYPE", L"BYLAYER")};
  if (const db::Groups* colour = db.headerVariable(L"$CECOLOR"); colour && !colour->empty())
    p.colour = int(colour->front().integer());
  return p;
}

bool Editor::setVariable(std::wstring_view name, const VarValue& value, std::string* why) {
  const std::wstring key = lowerCase(name);
  std::optional<VarValue> old = variable(key);
  if (!old) {
    if (why) *why = "unknown variable";
    return false;
  }
  auto it = setters_.find(key);
  if (it != setters_.end()) {
    if (!it->second(value, why, true)) return false;
  } else if (!sysvars_.store(key, value)) {
    if (why) *why = "a value of another type";
    return false;
  }
  undo_.recordVariable(key, *old);
  return true;
}

void Editor::restoreVariable(const std::wstring& name, const VarValue& value) {
  auto it = setters_.find(name);
  if (it != setters_.end()) {
    // The value was the variable's once; it goes back unchecked.
    it->second(value, nullptr, false);
    return;
  }
  sysvars_.store(name, value);
}

}  // namespace zyn::editor
