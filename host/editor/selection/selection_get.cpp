// Selection by windows, crossings, fences, picks and all, through the spatial index.
#include "editor/selection/selection_get.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>
#include <utility>
#include <map>

#include "db/geometry.h"
#include "editor/editor.h"
#include "editor/selection/selection_filter.h"
#include "editor/selection/spatial_index.h"

namespace zyn::editor {

SelectionView::SelectionView(Editor& e)
    : editor(e), db(e.database()), ucs(e.ucsFrame()), dcs(e.displayFrame()),
      plan(std::fabs(std::fabs(dcs.z.z) - 1.0) < 1e-12), layout(selectionLayout(db)) {}

double SelectionView::pixels(double count) const {
  const std::optional<VarValue> screen = editor.variable(L"screensize");
  const double height = screen && std::holds_alternative<VarPoint>(*screen) ? std::get<VarPoint>(*screen).y : 0.0;
  if (height <= 0) return 0;
  return count * editor.view().height / height;
}

std::vector<db::ObjectId> SelectionView::near(const Rect& r) const {
  SpatialIndex& index = spatialIndex(editor);
  std::vector<db::ObjectId> out;
  if (!plan) {
    // Looking at the drawing from the side, any entity may show in the rectangle.
    index.all(layout, out);
    return out;
  }
  // The rectangle's corners in the WCS; in a plan view depth does not move them in X and Y.
  Rect world{1e300, 1e300, -1e300, -1e300};
  for (const Point3& c : {Point3{r.x0, r.y0, 0}, Point3{r.x1, r.y0, 0}, Point3{r.x1, r.y1, 0}, Point3{r.x0, r.y1, 0}}) {
    const Point3 w = dcs.toWorld(c);
    world.x0 = std::min(world.x0, w.x), world.y0 = std::min(world.y0, w.y);
    world.x1 = std::max(world.x1, w.x), world.y1 = std::max(world.y1, w.y);
  }
  index.query(world, layout, out);
  return out;
}

bool SelectionView::layerShows(std::wstring_view layer, const std::wstring* shared) const {
  if (shared && shared == lastShared_) return lastShows_;
  auto seen = layersSeen_.find(layer);
  if (seen == layersSeen_.end()) {
    const db::Object* record = db.get(db.findRecord(db::TableKind::Layer, layer));
    // Frozen layers and layers that are off show nothing to choose.
    const bool shows = !record || (!(record->integer(70) & 1) && record->integer(62) >= 0);
    seen = layersSeen_.emplace(std::wstring(layer), shows).first;
  }
  lastShared_ = shared;
  lastShows_ = seen->second;
  return seen->second;
}

bool SelectionView::selectable(const db::Object& o) const {
  if (o.isErased() || !o.isEntity() || o.owner() != layout) return false;
  const db::Group* layer = o.find(8);
  const std::wstring* name = layer ? layer->str() : nullptr;
  return layerShows(name ? std::wstring_view(*name) : std::wstring_view(L"0"), name);
}

bool SelectionView::curves(const db::Object& o, std::vector<PlanePiece>& pieces, Rect& box) const {
  std::vector<WorldPiece>& world = worldPieces_;
  world.clear();
  if (entityCurves(db, o, world)) {
    projectCurves(dcs, world, pieces);
    return true;
  }
  db::Extents e;
  box = {1e300, 1e300, -1e300, -1e300};
  if (!db::entityExtents(db, o, e)) return false;
  for (int k = 0; k < 8; ++k) {
    const Point3 p = dcs.fromWorld({k & 1 ? e.max.x : e.min.x, k & 2 ? e.max.y : e.min.y, k & 4 ? e.max.z : e.min.z});
    box.x0 = std::min(box.x0, p.x), box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x), box.y1 = std::max(box.y1, p.y);
  }
  return false;
}

namespace {

// Entities as (walk position, id): sorted from the largest down they run newest first, the order
// of creation backwards.
using WalkKey = std::pair<int64_t, uint64_t>;

WalkKey walkKey(const db::Object* o, db::ObjectId id) { return {o ? o->walkIndex : -1, id.value}; }

// Entities in the walk have places of their own, so a window's thousands sort as single numbers:
// the place above, the entity's index in keys below.
bool newestFirstByPlace(const std::vector<WalkKey>& keys, std::vector<db::ObjectId>& ids) {
  std::vector<uint64_t> packed;
  packed.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].first < 0 || keys[i].first > INT64_C(0xFFFFFFFF) || i > 0xFFFFFFFFu) return false;
    packed.push_back(uint64_t(keys[i].first) << 32 | i);
  }
  std::sort(packed.begin(), packed.end(), std::greater<>());
  for (size_t k = 1; k < packed.size(); ++k)
    if (packed[k] >> 32 == packed[k - 1] >> 32) return false;  // a place twice: not one walk
  for (uint64_t k : packed) ids.push_back(db::ObjectId{keys[k & 0xFFFFFFFFu].second});
  return true;
}

std::vector<db::ObjectId> newestFirst(std::vector<WalkKey>& keys) {
  std::vector<db::ObjectId> ids;
  ids.reserve(keys.size());
  if (newestFirstByPlace(keys, ids)) return ids;
  ids.clear();
  std::sort(keys.begin(), keys.end(), std::greater<>());
  for (const WalkKey& k : keys) ids.push_back(db::ObjectId{k.second});
  return ids;
}

void newestFirst(const db::Database& db, std::vector<db::ObjectId>& ids) {
  std::vector<WalkKey> keys;
  keys.reserve(ids.size());
  for (db::ObjectId id : ids) keys.push_back(walkKey(db.get(id), id));
  ids = newestFirst(keys);
}

bool validBox(const Rect& r) { return r.x0 <= r.x1 && r.y0 <= r.y1; }

// The entities near the rectangle that pass the test of their curves or extents and the filter.
template <class CurveTest, class BoxTest>
std::vector<db::ObjectId> chooseNear(Editor& editor, const Rect& area, const SelectionFilter* filter,
                                     CurveTest curveTest, BoxTest boxTest) {
  SelectionView view(editor);
  std::vector<WalkKey> chosen;  // each entity's place is read while it is at hand
  std::vector<PlanePiece> pieces;
  for (db::ObjectId id : view.near(area)) {
    const db::Object* o = view.db.get(id);
    if (!o || !view.selectable(*o)) continue;
    pieces.clear();
    Rect box;
    const bool exact = view.curves(*o, pieces, box);
    if (exact ? !curveTest(pieces) : !(validBox(box) && boxTest(box))) continue;
    if (filter && !filter->passes(view.db, *o)) continue;
    chosen.push_back(walkKey(o, id));
  }
  return newestFirst(chosen);
}

}  // namespace

std::vector<db::ObjectId> selectWindow(Editor& editor, const Point3& a, const Point3& b, WindowKind kind,
                                       const SelectionFilter* filter) {
  SelectionView view(editor);
  const Rect rect = Rect::around(view.toPlane(a), view.toPlane(b));
  if (kind == WindowKind::Window)
    return chooseNear(
        editor, rect, filter,
        [&](const std::vector<PlanePiece>& ps) {
          return std::all_of(ps.begin(), ps.end(), [&](const PlanePiece& p) { return pieceInside(p, rect); });
        },
        [&](const Rect& box) { return box.inside(rect); });
  return chooseNear(
      editor, rect, filter,
      [&](const std::vector<PlanePiece>& ps) {
        return std::any_of(ps.begin(), ps.end(), [&](const PlanePiece& p) { return pieceTouches(p, rect); });
      },
      [&](const Rect& box) { return box.overlaps(rect); });
}

namespace {

// Ray casting: the point lies inside when a ray from it crosses the edges an odd number of times.
bool insidePolygon(const std::vector<Point3>& poly, const Point3& p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point3& a = poly[i];
    const Point3& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool meetsEdges(const std::vector<Point3>& poly, const PlanePiece& piece) {
  for (size_t i = 0; i < poly.size(); ++i)
    if (pieceMeetsSegment(piece, poly[i], poly[(i + 1) % poly.size()])) return true;
  return false;
}

std::vector<PlanePiece> boxSides(const Rect& r) {
  const Point3 c[4] = {{r.x0, r.y0, 0}, {r.x1, r.y0, 0}, {r.x1, r.y1, 0}, {r.x0, r.y1, 0}};
  std::vector<PlanePiece> sides(4);
  for (int i = 0; i < 4; ++i) sides[size_t(i)].a = c[i], sides[size_t(i)].b = c[(i + 1) % 4];
  return sides;
}

}  // namespace

std::vector<db::ObjectId> selectPolygon(Editor& editor, const std::vector<Point3>& points, WindowKind kind,
                                        const SelectionFilter* filter) {
  if (points.size() < 3) return {};
  SelectionView view(editor);
  std::vector<Point3> poly;
  Rect bounds{1e300, 1e300, -1e300, -1e300};
  for (const Point3& p : points) {
    poly.push_back(view.toPlane(p));
    bounds.x0 = std::min(bounds.x0, poly.back().x), bounds.y0 = std::min(bounds.y0, poly.back().y);
    bounds.x1 = std::max(bounds.x1, poly.back().x), bounds.y1 = std::max(bounds.y1, poly.back().y);
  }
  // A piece that meets no edge lies wholly inside or wholly outside: one point tells which.
  auto inside = [&](const std::vector<PlanePiece>& ps) {
    return std::all_of(ps.begin(), ps.end(), [&](const PlanePiece& p) {
      return !meetsEdges(poly, p) && insidePolygon(poly, p.endPoint(0));
    });
  };
  auto touches = [&](const std::vector<PlanePiece>& ps) {
    return std::any_of(ps.begin(), ps.end(), [&](const PlanePiece& p) {
      return meetsEdges(poly, p) || insidePolygon(poly, p.endPoint(0));
    });
  };
  if (kind == WindowKind::Window)
    return chooseNear(editor, bounds, filter, inside, [&](const Rect& box) { return inside(boxSides(box)); });
  return chooseNear(editor, bounds, filter, touches, [&](const Rect& box) {
    // The box meets the polygon, holds a corner of it, or lies inside it.
    return touches(boxSides(box)) || box.contains(poly[0]);
  });
}

std::vector<db::ObjectId> selectFence(Editor& editor, const std::vector<Point3>& points, const SelectionFilter* filter) {
  if (points.size() < 2) return {};
  SelectionView view(editor);
  std::vector<Point3> plane;
  for (const Point3& p : points) plane.push_back(view.toPlane(p));
  std::vector<db::ObjectId> chosen;
  // Each fence segment asks the index for what lies near it alone, so a long diagonal fence
  // does not look at everything inside its bounding box at once.
  for (size_t i = 0; i + 1 < plane.size(); ++i) {
    const Point3 p = plane[i], q = plane[i + 1];
    std::vector<db::ObjectId> part = chooseNear(
        editor, Rect::around(p, q), filter,
        [&](const std::vector<PlanePiece>& ps) {
          return std::any_of(ps.begin(), ps.end(), [&](const PlanePiece& piece) { return pieceMeetsSegment(piece, p, q); });
        },
        [&](const Rect& box) { return segmentMeetsRect(p, q, box); });
    chosen.insert(chosen.end(), part.begin(), part.end());
  }
  std::sort(chosen.begin(), chosen.end(), [](db::ObjectId a, db::ObjectId b) { return a.value < b.value; });
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  newestFirst(view.db, chosen);
  return chosen;
}

std::vector<db::ObjectId> selectAtPoint(Editor& editor, const Point3& point, const SelectionFilter* filter) {
  SelectionView view(editor);
  const double h = view.pixels(editor.shortVariable(L"pickbox"));
  const Point3 c = view.toPlane(point);
  const Rect rect{c.x - h, c.y - h, c.x + h, c.y + h};
  std::vector<db::ObjectId> found = chooseNear(
      editor, rect, filter,
      [&](const std::vector<PlanePiece>& ps) {
        return std::any_of(ps.begin(), ps.end(), [&](const PlanePiece& p) { return pieceTouches(p, rect); });
      },
      [&](const Rect& box) { return box.overlaps(rect); });
  if (found.size() > 1) found.resize(1);  // the newest lies on top
  return found;
}

std::vector<db::ObjectId> selectAll(Editor& editor, const SelectionFilter* filter) {
  db::Database& db = editor.database();
  std::vector<db::ObjectId> chosen;
  for (db::ObjectId id = db.firstEntity(); !id.isNull(); id = db.nextEntity(id)) {
    const db::Object* o = db.get(id);
    if (!o || o->isErased() || !db.isLayoutBlock(o->owner())) continue;  // every layout's entities
    if (filter && !filter->passes(db, *o)) continue;
    chosen.push_back(id);
  }
  std::reverse(chosen.begin(), chosen.end());
  return chosen;
}

}  // namespace zyn::editor
