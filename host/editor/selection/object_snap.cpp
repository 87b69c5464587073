// Object snaps within the aperture box, acedOsnap, and the running snaps of point input.
#include "editor/selection/object_snap.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

#include "acedssget.h"
#include "editor/editor.h"
#include "editor/selection/selection_get.h"

namespace zyn::editor {

namespace {

struct ModeName {
  const wchar_t* name;
  unsigned bits;
};

// A mode is named by its first three letters or more.
constexpr ModeName kModeNames[] = {
    {L"endpoint", kSnapEnd},     {L"midpoint", kSnapMid},      {L"center", kSnapCen}, {L"centre", kSnapCen},
    {L"intersection", kSnapInt}, {L"perpendicular", kSnapPer}, {L"nearest", kSnapNea}, {L"none", 0},
};

std::wstring trimLower(std::wstring_view s) {
  while (!s.empty() && std::iswspace(wint_t(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::iswspace(wint_t(s.back()))) s.remove_suffix(1);
  std::wstring out(s);
  for (wchar_t& c : out) c = wchar_t(std::towlower(wint_t(c)));
  return out;
}

// The segments and arcs of the entities near the pick that pass through the box.
struct Touched {
  size_t entity;
  PlanePiece piece;
};

std::vector<Touched> touchedPieces(const SelectionView& view, const Rect& box) {
  std::vector<Touched> out;
  std::vector<PlanePiece> pieces;
  size_t entity = 0;
  for (db::ObjectId id : view.near(box)) {
    const db::Object* o = view.db.get(id);
    if (!o || !view.selectable(*o)) continue;
    pieces.clear();
    Rect extents;
    if (!view.curves(*o, pieces, extents)) continue;
    for (const PlanePiece& p : pieces)
      if (pieceTouches(p, box)) out.push_back({entity, p});
    ++entity;
  }
  return out;
}

bool isEnd(const PlanePiece& p, const Point3& x) {
  for (int k = 0; k < 2; ++k) {
    const Point3 e = p.endPoint(k);
    if (std::hypot(e.x - x.x, e.y - x.y) < 1e-9 * std::max(1.0, std::hypot(e.x, e.y))) return true;
  }
  return false;
}

bool fullCircle(const PlanePiece& p) { return p.arc && p.span >= 2 * 3.14159265358979323846 - 1e-12; }

// Keeps the candidate nearest to the pick in the plane.
struct Best {
  Point3 pick;
  std::optional<Point3> point;
  double distance = 0;
  void consider(const Point3& p) {
    const double d = std::hypot(p.x - pick.x, p.y - pick.y);
    if (!point || d < distance) point = p, distance = d;
  }
};

}  // namespace

std::optional<unsigned> parseSnapModes(std::wstring_view text) {
  unsigned bits = 0;
  size_t from = 0;
  while (from <= text.size()) {
    size_t comma = text.find(L',', from);
    if (comma == std::wstring_view::npos) comma = text.size();
    std::wstring name = trimLower(text.substr(from, comma - from));
    if (!name.empty() && name[0] == L'_') name.erase(0, 1);
    bool known = false;
    if (name.size() >= 3)
      for (const ModeName& m : kModeNames)
        if (std::wstring_view(m.name).substr(0, name.size()) == name) {
          bits |= m.bits;
          known = true;
          break;
        }
    if (!known) return std::nullopt;
    from = comma + 1;
  }
  return bits;
}

std::optional<Point3> objectSnap(Editor& editor, const Point3& pick, unsigned modes) {
  modes &= kSnapModes;
  if (modes == 0) return std::nullopt;
  SelectionView view(editor);
  const double h = view.pixels(editor.shortVariable(L"aperture"));
  const Point3 c = view.toPlane(pick);
  const Rect box{c.x - h, c.y - h, c.x + h, c.y + h};
  const std::vector<Touched> touched = touchedPieces(view, box);
  Best best{c, std::nullopt};
  for (const Touched& t : touched) {
    const PlanePiece& p = t.piece;
    if ((modes & kSnapEnd) && !fullCircle(p)) best.consider(p.endPoint(0)), best.consider(p.endPoint(1));
    if ((modes & kSnapMid) && !fullCircle(p)) best.consider(p.midPoint());
    if ((modes & kSnapCen) && p.arc) best.consider(p.centre);
  }
  if (modes & kSnapInt) {
    std::vector<Point3> crossings;
    for (size_t i = 0; i < touched.size(); ++i)
      for (size_t j = i + 1; j < touched.size(); ++j) {
        const bool sameEntity = touched[i].entity == touched[j].entity;
        crossings.clear();
        intersectPieces(touched[i].piece, touched[j].piece, crossings);
        for (const Point3& x : crossings) {
          // A polyline's pieces meet each other at their vertices; only where it crosses itself
          // elsewhere is an intersection.
          if (sameEntity && (isEnd(touched[i].piece, x) || isEnd(touched[j].piece, x))) continue;
          if (box.contains(x)) best.consider(x);
        }
      }
  }
  if (modes & kSnapPer) {
    const std::optional<VarValue> last = editor.variable(L"lastpoint");
    if (last && std::holds_alternative<VarPoint>(*last)) {
      const VarPoint& v = std::get<VarPoint>(*last);
      const Point3 from = view.toPlane({v.x, v.y, v.z});
      std::vector<Point3> feet;
      for (const Touched& t : touched) perpendicularFeet(t.piece, from, feet);
      for (const Point3& f : feet) best.consider(f);
    }
  }
  if (!best.point && (modes & kSnapNea)) {
    for (const Touched& t : touched) {
      const Point3 n = nearestOnPiece(t.piece, c);
      if (box.contains(n)) best.consider(n);
    }
  }
  if (!best.point) return std::nullopt;
  return view.planeToUcs(*best.point);
}

Point3 applyRunningSnaps(Editor& editor, const Point3& pick) {
  const unsigned osmode = unsigned(editor.shortVariable(L"osmode"));
  if (osmode & kSnapOff) return pick;
  return objectSnap(editor, pick, osmode).value_or(pick);
}

int osnapPoint(Editor& editor, const ads_point pt, const ACHAR* mode, ads_point result) {
  if (!pt || !mode || !result) return RTERROR;
  const std::optional<unsigned> modes = parseSnapModes(mode);
  if (!modes) return RTERROR;
  const std::optional<Point3> p = objectSnap(editor, {pt[0], pt[1], pt[2]}, *modes);
  if (!p) return RTERROR;
  result[0] = p->x, result[1] = p->y, result[2] = p->z;
  return RTNORM;
}

}  // namespace zyn::editor
