// What the editor's commands share.
#include "editor/commands/command_support.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "acutads.h"
#include "db/entity_names.h"
#include "editor/colours.h"
#include "editor/sysvars.h"

namespace zyn::editor {

Point3 worldPoint(Editor& editor, const Point3& ucsPoint) { return editor.ucsFrame().toWorld(ucsPoint); }

Point3 ucsNormal(Editor& editor) { return editor.ucsFrame().z; }

Point3 ocsPoint(Editor& editor, const Point3& world) { return ocsFrame(ucsNormal(editor)).fromWorld(world); }

db::ObjectId makeEntity(CommandContext& cx, db::Groups groups, bool planar) { return makeEntityFrom(cx, groups, planar); }

db::ObjectId makeEntityFrom(CommandContext& cx, db::Groups& groups, bool planar) {
  Editor& ed = cx.editor();
  // The current properties go in right after group 0, in the list itself (a caller that
  // reserved room for them makes no new list).
  db::Group properties[3];
  size_t count = 0;
  const Editor::NewEntityProperties current = ed.newEntityProperties();
  // Layer 0 is what the drawing gives an entity that names none.
  if (current.layer != L"0") properties[count++] = db::Group(8, std::wstring(current.layer));
  // A colour number of an entity's own (BYBLOCK, 1 to 255) is a group; BYLAYER and what is no
  // colour add none.
  if (current.colour >= 0 && current.colour <= 255) properties[count++] = db::Group(62, int32_t(current.colour));
  const bool byLayer = current.linetype == L"BYLAYER" || db::sameSymbolName(current.linetype, L"BYLAYER");
  if (!byLayer) properties[count++] = db::Group(6, std::wstring(current.linetype));
  groups.insert(groups.begin() + 1, std::make_move_iterator(properties), std::make_move_iterator(properties + count));
  if (planar) {
    const Point3 normal = ucsNormal(ed);
    if (!(normal == Point3{0, 0, 1})) groups.emplace_back(210, normal);
  }
  db::EntityResult r = db::entmake(ed.database(), groups);
  if (!r.ok()) {
    cx.message(L"The drawing refused the new " + *groups.front().str() + L": " + r.message);
    return {};
  }
  return r.id;
}

db::ObjectId makeLightPolyline(CommandContext& cx, const std::vector<Point3>& ucsPoints,
                               const std::vector<double>& bulges, bool closed, double width) {
  Editor& ed = cx.editor();
  db::Groups g{db::Group(0, std::wstring(L"LWPOLYLINE")), db::Group(90, int32_t(ucsPoints.size())),
               db::Group(70, int32_t(closed ? 1 : 0))};
  if (width != 0.0) g.emplace_back(43, width);
  const double elevation = ucsPoints.empty() ? 0.0 : ocsPoint(ed, worldPoint(ed, ucsPoints.front())).z;
  if (elevation != 0.0) g.emplace_back(38, elevation);
  for (size_t i = 0; i < ucsPoints.size(); ++i) {
    const Point3 o = ocsPoint(ed, worldPoint(ed, ucsPoints[i]));
    g.emplace_back(10, Point3{o.x, o.y, 0.0}, true);
    if (width != 0.0) {
      g.emplace_back(40, width);
      g.emplace_back(41, width);
    }
    if (i < bulges.size() && bulges[i] != 0.0) g.emplace_back(42, bulges[i]);
  }
  return makeEntity(cx, std::move(g), true);
}

db::Groups copyableGroups(const db::Groups& data) {
  db::Groups out;
  for (const db::Group& g : data) {
    if (g.code == -1 || g.code == -2 || g.code == 5 || g.code == 330 || g.code == 360 || g.code == 102 || g.code == 67 ||
        g.code == 410)
      continue;
    if (db::groupKind(g.code) == db::GroupKind::Handle) continue;
    out.push_back(g);
  }
  return out;
}

Point3 lastPointVariable(Editor& ed) {
  std::optional<VarValue> v = ed.variable(L"lastpoint");
  if (v && std::holds_alternative<VarPoint>(*v)) {
    const VarPoint p = std::get<VarPoint>(*v);
    return {p.x, p.y, p.z};
  }
  return {};
}

std::wstring realText(double value, int decimals) {
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%.*f", decimals, value);
  return buf;
}

std::wstring lengthText(Editor& editor, double value) {
  ACHAR buf[128];
  if (acdbRToS(value, editor.shortVariable(L"lunits"), editor.shortVariable(L"luprec"), buf, 128) != RTNORM)
    return realText(value, 4);
  return buf;
}

// --- object selection ------------------------------------------------------------------------

Request ObjectSelection::request() const {
  Request r;
  r.prompt = removing_ ? L"Remove objects: " : L"Select objects: ";
  r.accept = kSelection | kEntity | kEnter;
  r.keywords = {L"Last", L"Previous", L"ALL", L"Add", L"Remove"};
  return r;
}

void ObjectSelection::add(const std::vector<db::ObjectId>& ids) {
  db::Database& db = cx_.editor().database();
  size_t found = 0, changed = 0;
  for (db::ObjectId id : ids) {
    const db::Object* o = db.get(id);
    if (!o || o->isErased() || !o->isEntity()) continue;
    ++found;
    auto it = std::find(chosen_.begin(), chosen_.end(), id);
    if (removing_) {
      if (it != chosen_.end()) chosen_.erase(it), ++changed;
    } else if (it == chosen_.end()) {
      chosen_.push_back(id), ++changed;
    }
  }
  std::wstring text = std::to_wstring(found) + L" found";
  if (removing_) text += L", " + std::to_wstring(changed) + L" removed";
  else if (found > changed) text += L" (" + std::to_wstring(found - changed) + L" duplicate)";
  if (chosen_.size() != changed || removing_) text += L", " + std::to_wstring(chosen_.size()) + L" total";
  cx_.message(text);
}

bool ObjectSelection::take(const Answer& a) {
  Editor& ed = cx_.editor();
  db::Database& db = ed.database();
  switch (a.kind) {
    case Answer::Enter: return false;
    case Answer::Entity: add({db::ObjectId{uint64_t(a.name[0])}}); return true;
    case Answer::Selection: {
      const SelectionSet* set = a.name[1] == 0 ? ed.sets().find(a.name[0]) : nullptr;
      if (!set) {
        cx_.message(L"*Invalid selection*");
        return true;
      }
      add(set->members);
      return true;
    }
    case Answer::Keyword:
      if (a.is(L"Last")) {
        db::ObjectId last = db.lastEntity();
        add(last.isNull() ? std::vector<db::ObjectId>{} : std::vector<db::ObjectId>{last});
      } else if (a.is(L"Previous")) {
        add(ed.sets().previous);
      } else if (a.is(L"ALL")) {
        std::vector<db::ObjectId> all;
        for (db::ObjectId id = db.firstEntity(); !id.isNull(); id = db.nextEntity(id)) {
          const db::Object* o = db.get(id);
          if (o && o->owner() == db.modelSpace()) all.push_back(id);
        }
        add(all);
      } else if (a.is(L"Add")) {
        removing_ = false;
      } else if (a.is(L"Remove")) {
        removing_ = true;
      }
      return true;
    default: return true;
  }
}

const std::vector<db::ObjectId>& ObjectSelection::finish() {
  if (!chosen_.empty()) cx_.editor().sets().previous = chosen_;
  return chosen_;
}

}  // namespace zyn::editor
