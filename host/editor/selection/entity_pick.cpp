// The entity under the pick box: the entities near the pick (spatial index), their curves in
// the display plane (or the box of their extents), and the distance of each from the pick.
#include "editor/selection/entity_pick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/database.h"
#include "db/geometry.h"
#include "editor/editor.h"
#include "editor/selection/entity_curves.h"
#include "editor/selection/spatial_index.h"

namespace zyn::editor {

namespace {

bool layerVisible(const db::Database& db, const db::Object& o) {
  const db::Group* g = o.find(8);
  if (!g || !g->str()) return true;
  const db::Object* layer = db.get(db.findRecord(db::TableKind::Layer, *g->str()));
  if (!layer) return true;
  return layer->integer(62) >= 0 && !(layer->integer(70) & 1);  // on and not frozen
}

// The entity's outline in the display plane: its curves, or the edges of its extents' box.
std::vector<PlanePiece> planeOutline(const db::Database& db, const db::Object& o, const Frame& view) {
  std::vector<WorldPiece> world;
  if (!entityCurves(db, o, world)) {
    db::Extents e;
    if (!db::entityExtents(db, o, e) || !e.valid()) return {};
    Point3 c[4] = {{e.min.x, e.min.y, e.min.z}, {e.max.x, e.min.y, e.min.z}, {e.max.x, e.max.y, e.min.z}, {e.min.x, e.max.y, e.min.z}};
    for (int i = 0; i < 4; ++i) {
      WorldPiece p;
      p.a = c[i], p.b = c[(i + 1) % 4];
      world.push_back(p);
    }
  }
  std::vector<PlanePiece> plane;
  projectCurves(view, world, plane);
  return plane;
}

// Whether the pick (world) falls in the box of one of the reference's visible attributes, widened
// by the pick box: a pick on an attribute's text is a pick of its reference.
bool onAttribute(const db::Database& db, const db::Object& insert, const Point3& world, double halfSize) {
  if (insert.type() != L"INSERT") return false;
  for (db::ObjectId id : insert.children()) {
    const db::Object* a = db.get(id);
    if (!a || a->isErased() || a->type() != L"ATTRIB" || (a->integer(70) & 1) != 0) continue;
    db::Extents e;
    if (!db::entityExtents(db, *a, e) || !e.valid()) continue;
    if (world.x >= e.min.x - halfSize && world.x <= e.max.x + halfSize && world.y >= e.min.y - halfSize &&
        world.y <= e.max.y + halfSize)
      return true;
  }
  return false;
}

// Whether the view looks straight down on the WCS without a twist: then a square of the
// display plane is a box of WCS X and Y, which the spatial index can be asked for.
bool planView(const Frame& view) {
  return std::fabs(view.z.z - 1) < 1e-12 && std::fabs(view.x.x - 1) < 1e-12;
}

}  // namespace

double pickBoxHalfSize(Editor& editor) {
  std::optional<VarValue> screen = editor.variable(L"screensize");
  double height = screen && std::holds_alternative<VarPoint>(*screen) ? std::get<VarPoint>(*screen).y : 0;
  if (height <= 0) return 0;
  return editor.shortVariable(L"pickbox") * editor.realVariable(L"viewsize") / height;
}

std::optional<db::ObjectId> pickEntity(Editor& editor, const Point3& ucsPoint, double halfSize) {
  db::Database& db = editor.database();
  const Frame view = editor.displayFrame();
  const Point3 world = editor.ucsFrame().toWorld(ucsPoint);
  const Point3 pick = view.fromWorld(world);
  std::vector<db::ObjectId> near;
  SpatialIndex& index = spatialIndex(editor);
  const db::ObjectId layout = selectionLayout(db);
  if (planView(view))
    index.query({world.x - halfSize, world.y - halfSize, world.x + halfSize, world.y + halfSize}, layout, near);
  else index.all(layout, near);
  // The index gives no order; the drawing's own order decides between equally near entities.
  std::sort(near.begin(), near.end(), [&](db::ObjectId a, db::ObjectId b) {
    const db::Object* oa = db.get(a);
    const db::Object* ob = db.get(b);
    return (oa ? oa->walkIndex : -1) < (ob ? ob->walkIndex : -1);
  });
  std::optional<db::ObjectId> best;
  double bestDistance = 0;
  for (db::ObjectId id : near) {
    const db::Object* o = db.get(id);
    if (!o || o->isErased() || !o->isEntity() || !layerVisible(db, *o)) continue;
    if (planView(view) && onAttribute(db, *o, world, halfSize)) {
      best = id, bestDistance = 0;
      continue;
    }
    for (const PlanePiece& piece : planeOutline(db, *o, view)) {
      Point3 q = nearestOnPiece(piece, pick);
      if (std::fabs(q.x - pick.x) > halfSize || std::fabs(q.y - pick.y) > halfSize) continue;
      double d = std::hypot(q.x - pick.x, q.y - pick.y);
      if (!best || d <= bestDistance) best = id, bestDistance = d;
    }
  }
  return best;
}

}  // namespace zyn::editor
