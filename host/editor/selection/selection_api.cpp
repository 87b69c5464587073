// acedSSGet: the selection modes, the filter, and the person's choice at "Select objects:".
#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "acedssget.h"
#include "db/entity_names.h"
#include "editor/commands/command_input.h"
#include "editor/editor.h"
#include "editor/selection/selection_filter.h"
#include "editor/selection/selection_get.h"
#include "editor/selection/selection_api.h"

namespace zyn::editor {

namespace {

// What ssnamex tells of a member picked at a point, or chosen inside or across an outline: the
// points are kept in the WCS.
Selected pickedAt(Editor& editor, const Point3& ucsPoint) {
  return Selected{SelectedBy::Pick, SelectionView(editor).ucs.toWorld(ucsPoint), 0, {}};
}

Selected outlined(Editor& editor, Choice& choice, SelectedBy by, const std::vector<Point3>& ucsPoints) {
  const SelectionView view(editor);
  SelectionOutline outline;
  for (const Point3& p : ucsPoints) outline.push_back(view.ucs.toWorld(p));
  return Selected{by, {0, 0, 0}, choice.addOutline(std::move(outline)), {}};
}

// A window's outline: its four corners, from the first one round.
std::vector<Point3> windowCorners(const Point3& a, const Point3& b) {
  return {a, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}};
}

// Where the fence (UCS points) crosses the entity's curves, in the fence's order, in the WCS; none
// for an entity judged by its extents.
std::vector<Point3> fenceCrossings(const SelectionView& view, const std::vector<Point3>& fence, db::ObjectId id) {
  std::vector<Point3> out;
  const db::Object* o = view.db.get(id);
  std::vector<PlanePiece> pieces;
  Rect box;
  if (!o || !view.curves(*o, pieces, box)) return out;
  for (size_t i = 0; i + 1 < fence.size(); ++i) {
    PlanePiece segment;
    segment.a = view.toPlane(fence[i]);
    segment.b = view.toPlane(fence[i + 1]);
    std::vector<Point3> hits;
    for (const PlanePiece& piece : pieces) intersectPieces(segment, piece, hits);
    std::sort(hits.begin(), hits.end(), [&](const Point3& a, const Point3& b) {
      return length(a - segment.a) < length(b - segment.a);
    });
    for (const Point3& h : hits) out.push_back(view.ucs.toWorld(view.planeToUcs(h)));
  }
  return out;
}

// Adds (or takes out) the entities a fence chose, each with where the fence crosses it.
size_t addFenceMembers(Editor& editor, Choice& choice, const std::vector<db::ObjectId>& found,
                       const std::vector<Point3>& fence, bool removing = false) {
  const SelectionView view(editor);
  size_t changed = 0;
  for (db::ObjectId id : found) {
    Selected way{SelectedBy::Fence, {0, 0, 0}, 0, removing ? std::vector<Point3>{} : fenceCrossings(view, fence, id)};
    changed += choice.add({id}, way, removing);
  }
  return changed;
}

SelectedBy byKind(WindowKind kind) { return kind == WindowKind::Window ? SelectedBy::Window : SelectedBy::Crossing; }

std::optional<Point3> pointAnswer(Editor& editor, const InputLine& line) {
  const Point3 p{line.point[0], line.point[1], line.point[2]};
  switch (line.kind) {
    case InputKind::Point:
    case InputKind::Pick: return p;
    case InputKind::RelativePoint: {
      std::optional<VarValue> last = editor.variable(L"lastpoint");
      Point3 base;
      if (last && std::holds_alternative<VarPoint>(*last)) {
        const VarPoint& v = std::get<VarPoint>(*last);
        base = {v.x, v.y, v.z};
      }
      return base + p;
    }
    default: return std::nullopt;
  }
}

enum class Asked { Point, Enter, Other, Cancel };

// One answer to a prompt that wants a point (or Enter).
Asked askPoint(Editor& editor, const wchar_t* prompt, Point3& out, std::wstring* text = nullptr) {
  std::optional<InputLine> line = editor.services().askLine(prompt);
  if (!line) return Asked::Cancel;
  if (std::optional<Point3> p = pointAnswer(editor, *line)) {
    out = *p;
    return Asked::Point;
  }
  if (line->kind == InputKind::Enter) return Asked::Enter;
  if (text) *text = line->text;
  return Asked::Other;
}

// The corner opposite `first`; false when cancelled.
bool oppositeCorner(Editor& editor, Point3& corner) {
  while (true) {
    switch (askPoint(editor, L"\nSpecify opposite corner: ", corner)) {
      case Asked::Point: return true;
      case Asked::Cancel: return false;
      default: editor.message(L"Requires a point."); break;
    }
  }
}

void report(Editor& editor, size_t found, size_t changed, bool removing, size_t total) {
  std::wstring text = std::to_wstring(found) + L" found";
  if (removing) text += L", " + std::to_wstring(changed) + L" removed";
  else if (found > changed) text += L" (" + std::to_wstring(found - changed) + L" duplicate)";
  if (removing || total != changed) text += L", " + std::to_wstring(total) + L" total";
  editor.message(text);
}

const std::vector<std::wstring>& selectionKeywords() {
  static const std::vector<std::wstring> k = {L"Window", L"Crossing", L"WPolygon", L"CPolygon", L"Fence",
                                               L"Last",   L"Previous", L"ALL",      L"Add",      L"Remove"};
  return k;
}

// The person chooses until Enter: RTNORM (the choice may be empty) or RTCAN.
int chooseInteractively(Editor& editor, const SelectionFilter* filter, Choice& out) {
  Choice chosen;
  bool removing = false;
  while (true) {
    Point3 p;
    std::wstring typed;
    const Asked a = askPoint(editor, removing ? L"\nRemove objects: " : L"\nSelect objects: ", p, &typed);
    if (a == Asked::Cancel) return RTCAN;
    if (a == Asked::Enter) break;
    std::vector<db::ObjectId> found;
    Selected way;
    if (a == Asked::Point) {
      found = selectAtPoint(editor, p, filter);
      way = pickedAt(editor, p);
      if (found.empty()) {
        // Nothing under the pick: the point is the first corner of a window, which is a
        // crossing when the other corner lies to its left.
        Point3 q;
        if (!oppositeCorner(editor, q)) return RTCAN;
        SelectionView view(editor);
        const WindowKind kind = view.toPlane(q).x < view.toPlane(p).x ? WindowKind::Crossing : WindowKind::Window;
        found = selectWindow(editor, p, q, kind, filter);
        way = outlined(editor, chosen, byKind(kind), windowCorners(p, q));
      }
    } else {
      const std::wstring k = matchKeyword(selectionKeywords(), typed);
      if (k == L"Add" || k == L"Remove") {
        removing = k == L"Remove";
        continue;
      }
      if (k == L"Window" || k == L"Crossing") {
        Point3 q;
        Asked first;
        while ((first = askPoint(editor, L"\nSpecify first corner: ", p)) != Asked::Point) {
          if (first == Asked::Cancel) return RTCAN;
          editor.message(L"Requires a point.");
        }
        if (!oppositeCorner(editor, q)) return RTCAN;
        const WindowKind kind = k == L"Window" ? WindowKind::Window : WindowKind::Crossing;
        found = selectWindow(editor, p, q, kind, filter);
        way = outlined(editor, chosen, byKind(kind), windowCorners(p, q));
      } else if (k == L"Fence" || k == L"WPolygon" || k == L"CPolygon") {
        const bool polygon = k != L"Fence";
        std::vector<Point3> fence;
        while (true) {
          Point3 q;
          const wchar_t* prompt = polygon ? (fence.empty() ? L"\nFirst polygon point: " : L"\nSpecify endpoint of line or [Undo]: ")
                                          : (fence.empty() ? L"\nSpecify first fence point: " : L"\nSpecify next fence point or [Undo]: ");
          const Asked next = askPoint(editor, prompt, q, &typed);
          if (next == Asked::Cancel) return RTCAN;
          if (next == Asked::Enter) break;
          if (next == Asked::Point) fence.push_back(q);
          else if (matchKeyword({L"Undo"}, typed) == L"Undo" && !fence.empty()) fence.pop_back();
          else editor.message(L"Requires a point or Undo.");
        }
        if (!polygon) {
          found = selectFence(editor, fence, filter);
          const size_t changed = addFenceMembers(editor, chosen, found, fence, removing);
          report(editor, found.size(), changed, removing, chosen.ids.size());
          continue;
        }
        const WindowKind kind = k == L"WPolygon" ? WindowKind::Window : WindowKind::Crossing;
        found = selectPolygon(editor, fence, kind, filter);
        way = outlined(editor, chosen, byKind(kind), fence);
      } else if (k == L"Last" || k == L"Previous" || k == L"ALL") {
        const wchar_t* mode = k == L"Last" ? L"L" : k == L"Previous" ? L"P" : L"X";
        found = selectByMode(editor, mode, filter);
      } else {
        editor.message(L"*Invalid selection*\nExpects a point or Window/Crossing/WPolygon/CPolygon/Fence/Last/Previous/ALL/Add/Remove");
        continue;
      }
    }
    const size_t changed = chosen.add(found, way, removing);
    report(editor, found.size(), changed, removing, chosen.ids.size());
  }
  out = std::move(chosen);
  return RTNORM;
}

std::wstring modeName(const ACHAR* str) {
  std::wstring m = str ? str : L"";
  if (!m.empty() && m[0] == L'_') m.erase(0, 1);
  for (wchar_t& c : m) c = wchar_t(std::towupper(wint_t(c)));
  return m;
}

Point3 pointArg(const void* p) {
  const ads_real* r = static_cast<const ads_real*>(p);
  return {r[0], r[1], r[2]};
}

}  // namespace

bool isSelectionMode(const wchar_t* mode) {
  const std::wstring m = modeName(mode);
  return m == L"W" || m == L"C" || m == L"F" || m == L"WP" || m == L"CP" || m == L"X" || m == L"L" || m == L"P" ||
         m == L"I";
}

std::vector<db::ObjectId> selectByMode(Editor& editor, const wchar_t* mode, const SelectionFilter* filter) {
  const std::wstring m = modeName(mode);
  db::Database& db = editor.database();
  std::vector<db::ObjectId> ids;
  if (m == L"X") return selectAll(editor, filter);
  if (m == L"L") {
    const db::ObjectId last = db.lastEntity();
    if (!last.isNull()) ids.push_back(last);
  } else if (m == L"P") {
    ids = editor.sets().previous;
  } else if (m == L"I") {
    ids = editor.sets().pickfirst;
  }
  std::vector<db::ObjectId> kept;
  for (db::ObjectId id : ids) {
    const db::Object* o = db.get(id);
    if (o && !o->isErased() && o->isEntity() && (!filter || filter->passes(db, *o))) kept.push_back(id);
  }
  return kept;
}

int selectionGet(Editor& editor, const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filterChain,
                 ads_name ss, std::wstring* why) {
  if (!ss) return RTERROR;
  std::wstring reason;
  std::unique_ptr<SelectionFilter> filter;
  if (filterChain) {
    filter = SelectionFilter::parse(filterChain, reason);
    if (!filter) {
      if (why) *why = L"bad SSGET list: " + reason;
      return RTERROR;
    }
  }
  const std::wstring m = modeName(str);
  Choice choice;
  if (!str) {
    if (pt1) {
      choice.add(selectAtPoint(editor, pointArg(pt1), filter.get()), pickedAt(editor, pointArg(pt1)));
    } else {
      const int rc = chooseInteractively(editor, filter.get(), choice);
      if (rc != RTNORM) return rc;
    }
  } else if (m == L"W" || m == L"C") {
    if (!pt1 || !pt2) {
      if (why) *why = L"ssget: a window needs two corner points";
      return RTERROR;
    }
    const WindowKind kind = m == L"W" ? WindowKind::Window : WindowKind::Crossing;
    const Point3 a = pointArg(pt1), b = pointArg(pt2);
    const std::vector<db::ObjectId> found = selectWindow(editor, a, b, kind, filter.get());
    choice.add(found, outlined(editor, choice, byKind(kind), windowCorners(a, b)));
  } else if (m == L"F" || m == L"WP" || m == L"CP") {
    std::vector<Point3> fence;
    for (const resbuf* rb = static_cast<const resbuf*>(pt1); rb; rb = rb->rbnext) {
      if (rb->restype != RTPOINT && rb->restype != RT3DPOINT) {
        if (why) *why = L"ssget: a fence or polygon is a list of points";
        return RTERROR;
      }
      fence.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0});
    }
    if (m != L"F") {
      if (fence.size() < 3) {
        if (why) *why = L"ssget: a polygon needs at least three points";
        return RTERROR;
      }
      const WindowKind kind = m == L"WP" ? WindowKind::Window : WindowKind::Crossing;
      const std::vector<db::ObjectId> found = selectPolygon(editor, fence, kind, filter.get());
      choice.add(found, outlined(editor, choice, byKind(kind), fence));
    } else if (fence.size() < 2) {
      if (why) *why = L"ssget: a fence needs at least two points";
      return RTERROR;
    } else {
      addFenceMembers(editor, choice, selectFence(editor, fence, filter.get()), fence);
    }
  } else if (isSelectionMode(str)) {
    choice.add(selectByMode(editor, str, filter.get()), Selected{});
  } else {
    if (why) *why = L"ssget: unknown selection mode \"" + std::wstring(str) + L"\" (the modes are W, C, F, WP, CP, X, L, P and I)";
    return RTERROR;
  }
  if (choice.ids.empty()) return RTERROR;
  editor.sets().previous = choice.ids;
  const int64_t number = editor.sets().createFrom(std::move(choice));
  ss[0] = number;
  ss[1] = 0;
  return RTNORM;
}

}  // namespace zyn::editor
