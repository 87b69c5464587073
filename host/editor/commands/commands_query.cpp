// Inquiry commands and the small editing ones: list, id, dist, select, regen, redraw, change
// and matchprop.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "db/entity_data.h"
#include "editor/colours.h"
#include "editor/commands/command_support.h"
#include "editor/commands/property_changes.h"

namespace zyn::editor {

namespace {

std::wstring handleHex(uint64_t handle) {
  wchar_t buf[32];
  std::swprintf(buf, 32, L"%llx", static_cast<unsigned long long>(handle));
  return buf;
}

// An angle in degrees as the inquiry lines show it, with the angle precision.
std::wstring degreesText(Editor& ed, double radians) {
  double d = std::fmod(radians * 180.0 / M_PI, 360.0);
  if (d < 0) d += 360.0;
  return realText(d, ed.shortVariable(L"auprec"));
}

// --- id and dist -----------------------------------------------------------------------------

CommandTask idCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Answer a = co_await cx.ask(L"Specify point: ", kPoint);
  // The answer has become the last point.
  cx.message(L"X = " + lengthText(ed, a.point.x) + L"     Y = " + lengthText(ed, a.point.y) + L"     Z = " +
             lengthText(ed, a.point.z));
}

CommandTask distCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Answer a = co_await cx.ask(L"Specify first point: ", kPoint);
  Answer b;
  for (;;) {
    b = co_await cx.ask(L"Specify second point or [Multiple points]: ", kPoint, L"Multiple");
    if (b.kind == Answer::Point) break;
    cx.message(L"The Multiple points option of DIST is not available in this host.");
  }
  const Point3 d = b.point - a.point;
  const double distance = length(d);
  const double inPlane = std::atan2(d.y, d.x), fromPlane = std::atan2(d.z, std::hypot(d.x, d.y));
  ed.sysvars().store(L"distance", VarValue(distance));
  cx.message(L"Distance = " + lengthText(ed, distance) + L",  Angle in XY Plane = " + degreesText(ed, inPlane) +
             L",  Angle from XY Plane = " + degreesText(ed, fromPlane));
  cx.message(L"Delta X = " + lengthText(ed, d.x) + L",  Delta Y = " + lengthText(ed, d.y) + L",  Delta Z = " +
             lengthText(ed, d.z));
}

// --- list ------------------------------------------------------------------------------------

std::wstring listPoint(Editor& ed, const wchar_t* label, const Point3& p) {
  std::wstring text(label);
  if (text.size() < 28) text.insert(0, 28 - text.size(), L' ');
  return text + L" X=" + lengthText(ed, p.x) + L"  Y=" + lengthText(ed, p.y) + L"  Z=" + lengthText(ed, p.z);
}

std::wstring listValue(const wchar_t* label, const std::wstring& value) {
  std::wstring text(label);
  if (text.size() < 28) text.insert(0, 28 - text.size(), L' ');
  return text + L" " + value;
}

// The lines LIST gives for one entity: its type, layer, space and handle, then its own data
// (points in the WCS, lengths and angles as the units show them).
void listEntity(CommandContext& cx, const db::Object& o) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  cx.message(listValue(o.type().c_str(), L"Layer: \"" + o.text(8, L"0") + L"\""));
  cx.message(listValue(L"", std::wstring(L"Space: ") + (o.owner() == db.paperSpace() ? L"Paper space" : L"Model space")));
  if (const db::Group* c = o.find(62)) cx.message(listValue(L"Color:", colourLabel(int(c->integer()))));
  if (const db::Group* t = o.find(6)) cx.message(listValue(L"Linetype:", L"\"" + *t->str() + L"\""));
  cx.message(listValue(L"Handle =", handleHex(o.handle())));
  const std::wstring& type = o.type();
  if (type == L"LINE") {
    const Point3 a = o.point(10), b = o.point(11), d = b - a;
    cx.message(listPoint(ed, L"from point,", a));
    cx.message(listPoint(ed, L"to point,", b));
    cx.message(listValue(L"Length =", lengthText(ed, length(d)) + L",  Angle in XY Plane = " +
                                          degreesText(ed, std::atan2(d.y, d.x))));
    cx.message(listValue(L"Delta X =", lengthText(ed, d.x) + L", Delta Y = " + lengthText(ed, d.y) +
                                           L", Delta Z = " + lengthText(ed, d.z)));
    return;
  }
  if (type == L"CIRCLE" || type == L"ARC") {
    const double r = o.real(40);
    cx.message(listPoint(ed, L"center point,", o.point(10)));
    cx.message(listValue(L"radius", lengthText(ed, r)));
    if (type == L"CIRCLE") {
      cx.message(listValue(L"circumference", lengthText(ed, 2 * M_PI * r)));
      cx.message(listValue(L"area", lengthText(ed, M_PI * r * r)));
      return;
    }
    double span = o.real(51) - o.real(50);
    if (span <= 0) span += 2 * M_PI;
    cx.message(listValue(L"start angle", degreesText(ed, o.real(50))));
    cx.message(listValue(L"end angle", degreesText(ed, o.real(51))));
    cx.message(listValue(L"length", lengthText(ed, r * span)));
    return;
  }
  if (type == L"TEXT" || type == L"MTEXT") {
    cx.message(listValue(L"Style =", L"\"" + o.text(7, L"Standard") + L"\""));
    cx.message(listPoint(ed, type == L"TEXT" ? L"start point" : L"Location:", o.point(10)));
    cx.message(listValue(L"height", lengthText(ed, o.real(40))));
    cx.message(listValue(L"text", o.text(1)));
    if (type == L"TEXT") cx.message(listValue(L"rotation angle", degreesText(ed, o.real(50))));
    return;
  }
  if (type == L"INSERT") {
    cx.message(listValue(L"Block Name:", L"\"" + o.name() + L"\""));
    cx.message(listPoint(ed, L"at point,", o.point(10)));
    cx.message(listValue(L"X scale factor:", lengthText(ed, o.real(41, 1.0))));
    cx.message(listValue(L"Y scale factor:", lengthText(ed, o.real(42, 1.0))));
    cx.message(listValue(L"rotation angle:", degreesText(ed, o.real(50))));
    return;
  }
  if (type == L"LWPOLYLINE") {
    cx.message(listValue(o.integer(70) & 1 ? L"Closed" : L"Open", L""));
    cx.message(listValue(L"Constant width", lengthText(ed, o.real(43))));
  }
  // Any other entity: its points, as the drawing keeps them.
  for (const db::Group& g : o.body())
    if (g.code >= 10 && g.code <= 18 && g.point()) cx.message(listPoint(ed, L"at point", *g.point()));
}

CommandTask listCommand(CommandContext& cx) {
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  db::Database& db = cx.editor().database();
  for (db::ObjectId id : selection.finish()) {
    const db::Object* o = db.get(id);
    if (o && !o->isErased()) listEntity(cx, *o);
  }
}

// --- select, regen, redraw -------------------------------------------------------------------

CommandTask selectCommand(CommandContext& cx) {
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  selection.finish();  // the Previous set of the next command
}

CommandTask regenCommand(CommandContext& cx) {
  cx.message(L"Regenerating model.");
  co_return;
}

CommandTask redrawCommand(CommandContext&) { co_return; }

// --- change ----------------------------------------------------------------------------------

db::Group handleOf(const db::Object& o) { return db::Group(-1, db::HandleRef{o.handle()}); }

CommandTask changeCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  const std::vector<db::ObjectId> ids = selection.finish();
  if (ids.empty()) co_return;
  Answer a = co_await cx.ask(L"Specify change point or [Properties]: ", kPoint | kEnter, L"Properties");
  if (a.is(L"Properties")) {
    PropertyChanges changes(cx, ids, true);
    ZYN_CHANGE_PROPERTIES(cx, changes);
    co_return;
  }
  const bool hasPoint = a.kind == Answer::Point;
  const Point3 to = worldPoint(ed, a.point);
  for (db::ObjectId id : ids) {
    const db::Object* o = db.get(id);
    if (!o || o->isErased()) continue;
    if (o->type() == L"LINE") {
      // The end nearer the change point moves to it.
      if (!hasPoint) continue;
      const int code = length(o->point(10) - to) <= length(o->point(11) - to) ? 10 : 11;
      db::entmod(db, {handleOf(*o), db::Group(code, to)});
      continue;
    }
    if (o->type() == L"CIRCLE") {
      // A change point puts the circle through it; without one the radius is asked.
      if (hasPoint) {
        const double through = std::hypot(to.x - o->point(10).x, to.y - o->point(10).y);
        if (through > 0.0) db::entmod(db, {handleOf(*o), db::Group(40, through)});
        continue;
      }
      Request r;
      r.prompt = L"Specify new circle radius <no change>: ";
      r.accept = kDistance | kEnter;
      r.base = o->point(10);
      r.positive = true;
      Answer n = co_await cx.ask(r);
      if (n.kind == Answer::Real) db::entmod(db, {handleOf(*o), db::Group(40, n.real)});
      continue;
    }
    if (o->type() != L"TEXT") continue;
    // A text: its point, style, height, rotation and value, each kept on Enter.
    db::Groups change{handleOf(*o)};
    Answer p = co_await cx.ask(L"Specify new text insertion point <no change>: ", kPoint | kEnter);
    if (p.kind == Answer::Point) change.emplace_back(o->integer(72) || o->integer(73) ? 11 : 10, ocsPoint(ed, worldPoint(ed, p.point)));
    const std::wstring style = o->text(7, L"Standard");
    const std::wstring stylePrompt = L"Enter new text style <" + style + L">: ";
    Answer s = co_await cx.ask(stylePrompt, kText | kEnter);
    if (s.kind == Answer::Text) {
      db::ObjectId sid = db.findRecord(db::TableKind::TextStyle, s.text);
      if (sid.isNull()) cx.message(L"Cannot find text style \"" + s.text + L"\".");
      else change.emplace_back(7, db.get(sid)->name());
    }
    Request h;
    h.prompt = L"Specify new height <" + lengthText(ed, o->real(40)) + L">: ";
    h.accept = kDistance | kEnter;
    h.positive = true;
    Answer hh = co_await cx.ask(h);
    if (hh.kind == Answer::Real) change.emplace_back(40, hh.real);
    Request t;
    t.prompt = L"Specify new rotation angle <" + degreesText(ed, o->real(50)) + L">: ";
    t.accept = kAngle | kEnter;
    Answer tt = co_await cx.ask(t);
    if (tt.kind == Answer::Real) change.emplace_back(50, tt.real);
    const std::wstring textPrompt = L"Enter new text <" + o->text(1) + L">: ";
    Answer v = co_await cx.ask(textPrompt, kText | kEnter);
    if (v.kind == Answer::Text && !v.text.empty()) change.emplace_back(1, v.text);
    db::EntityResult r = db::entmod(db, change);
    if (!r.ok()) cx.message(L"Cannot change the text: " + r.message);
  }
}

// --- matchprop -------------------------------------------------------------------------------

// The basic properties of the source: layer, colour, linetype, linetype scale, lineweight and
// thickness, absent ones as their defaults.
db::Groups basicProperties(const db::Object& source) {
  db::Groups g{db::Group(8, source.text(8, L"0")), db::Group(62, int32_t(source.integer(62, 256))),
               db::Group(6, source.text(6, L"BYLAYER")), db::Group(48, source.real(48, 1.0)),
               db::Group(370, int32_t(source.integer(370, -1)))};
  if (const db::Group* t = source.find(39)) g.push_back(*t);
  return g;
}

void matchOnto(CommandContext& cx, const db::Groups& props, db::ObjectId id) {
  db::Database& db = cx.editor().database();
  const db::Object* o = db.get(id);
  if (!o || o->isErased() || !o->isEntity()) return;
  db::Groups change{handleOf(*o)};
  change.insert(change.end(), props.begin(), props.end());
  if (!db::entmod(db, change).ok()) {
    // A type without thickness takes the rest.
    change.erase(std::remove_if(change.begin(), change.end(), [](const db::Group& g) { return g.code == 39; }),
                 change.end());
    db::entmod(db, change);
  }
}

CommandTask matchpropCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  db::Groups props;
  for (;;) {
    Answer s = co_await cx.ask(L"Select source object: ", kEntity);
    const db::Object* o = db.get(db::ObjectId{uint64_t(s.name[0])});
    if (o && !o->isErased()) {
      props = basicProperties(*o);
      break;
    }
  }
  cx.message(L"Current active settings:  Color Layer Ltype Ltscale Lineweight Thickness");
  for (;;) {
    Answer d = co_await cx.ask(L"Select destination object(s) or [Settings]: ", kEntity | kSelection | kEnter,
                               L"Settings");
    if (d.kind == Answer::Enter) co_return;
    if (d.is(L"Settings")) {
      cx.message(L"The Settings option of MATCHPROP is not available in this host.");
      continue;
    }
    if (d.kind == Answer::Entity) {
      matchOnto(cx, props, db::ObjectId{uint64_t(d.name[0])});
      continue;
    }
    if (const SelectionSet* set = d.name[1] == 0 ? ed.sets().find(d.name[0]) : nullptr)
      for (db::ObjectId id : set->members) matchOnto(cx, props, id);
  }
}

}  // namespace

ZYN_EDITOR_COMMAND(L"list", listCommand);
ZYN_EDITOR_TRANSPARENT_COMMAND(L"id", idCommand);
ZYN_EDITOR_TRANSPARENT_COMMAND(L"dist", distCommand);
ZYN_EDITOR_COMMAND(L"select", selectCommand);
ZYN_EDITOR_COMMAND(L"regen", regenCommand);
ZYN_EDITOR_TRANSPARENT_COMMAND(L"redraw", redrawCommand);
ZYN_EDITOR_COMMAND(L"change", changeCommand);
ZYN_EDITOR_COMMAND(L"matchprop", matchpropCommand);

}  // namespace zyn::editor
