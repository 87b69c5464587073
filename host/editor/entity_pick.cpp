// The entity under the pick box: each visible entity's outline in the display system and its
// distance from the picked point.
#include "editor/entity_pick.h"

#include <cmath>
#include <vector>

#include "api/host.h"
#include "db/database.h"
#include "db/geometry.h"
#include "editor/editor.h"

namespace zyn::editor {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Chords per full turn when a curve is measured: the gap between chord and curve is below
// four parts in 100,000 of the radius, far below a pick box.
constexpr int kChordsPerTurn = 360;

struct Outline {
  std::vector<std::vector<Point3>> runs;  // polylines in the WCS
  void add(std::vector<Point3> run) { runs.push_back(std::move(run)); }
};

Point3 pointOf(const db::Object& o, int code) {
  const db::Group* g = o.find(code);
  return g && g->point() ? *g->point() : Point3{};
}
double realOf(const db::Object& o, int code) {
  const db::Group* g = o.find(code);
  return g ? g->real() : 0.0;
}
Point3 normalOf(const db::Object& o) {
  const db::Group* g = o.find(210);
  return g && g->point() ? *g->point() : Point3{0, 0, 1};
}

// The arc from angle a0 counter-clockwise to a1 about c (entity system), as chords in the WCS.
std::vector<Point3> arcRun(const Point3& c, double r, double a0, double a1, const Point3& normal) {
  double sweep = a1 - a0;
  while (sweep <= 0) sweep += kTwoPi;
  int n = std::max(2, int(std::ceil(sweep / kTwoPi * kChordsPerTurn)));
  std::vector<Point3> run;
  for (int i = 0; i <= n; ++i) {
    double a = a0 + sweep * i / n;
    run.push_back(db::ocsToWcs({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z}, normal));
  }
  return run;
}

// The arc of a bulge from p to q (entity system), appended to the run without its first point.
void appendBulge(std::vector<Point3>& run, const Point3& p, const Point3& q, double bulge, const Point3& normal) {
  double dx = q.x - p.x, dy = q.y - p.y, d = std::hypot(dx, dy);
  if (std::fabs(bulge) < 1e-12 || d == 0) {
    run.push_back(db::ocsToWcs(q, normal));
    return;
  }
  double theta = 4 * std::atan(bulge);  // the included angle, negative clockwise
  double r = d / (2 * std::sin(std::fabs(theta) / 2));
  double h = d / 2 / std::tan(theta / 2);  // from the chord's middle to the centre, leftwards
  Point3 c{p.x + dx / 2 - dy / d * h, p.y + dy / 2 + dx / d * h, p.z};
  double a0 = std::atan2(p.y - c.y, p.x - c.x);
  int n = std::max(2, int(std::ceil(std::fabs(theta) / kTwoPi * kChordsPerTurn)));
  for (int i = 1; i <= n; ++i) {
    double a = a0 + theta * i / n;
    run.push_back(db::ocsToWcs({c.x + r * std::cos(a), c.y + r * std::sin(a), p.z}, normal));
  }
}

struct Vertex {
  Point3 p;
  double bulge = 0;
};

std::vector<Point3> polylineRun(const std::vector<Vertex>& v, bool closed, const Point3& normal, bool ocs) {
  std::vector<Point3> run;
  if (v.empty()) return run;
  Point3 up = ocs ? normal : Point3{0, 0, 1};
  run.push_back(ocs ? db::ocsToWcs(v[0].p, normal) : v[0].p);
  size_t count = closed ? v.size() : v.size() - 1;
  for (size_t i = 0; i < count; ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % v.size()];
    if (ocs) appendBulge(run, a.p, b.p, a.bulge, up);
    else run.push_back(b.p);
  }
  return run;
}

std::vector<Vertex> lwVertices(const db::Object& o) {
  std::vector<Vertex> v;
  double elevation = realOf(o, 38);
  for (const db::Group& g : o.body()) {
    if (g.code == 10 && g.point()) v.push_back({{g.point()->x, g.point()->y, elevation}, 0});
    if (g.code == 42 && !v.empty()) v.back().bulge = g.real();
  }
  return v;
}

std::vector<Vertex> oldVertices(const db::Database& db, const db::Object& o) {
  std::vector<Vertex> v;
  for (db::ObjectId id : o.children()) {
    const db::Object* vx = db.get(id);
    if (!vx || vx->isErased() || vx->type() != L"VERTEX") continue;
    v.push_back({pointOf(*vx, 10), realOf(*vx, 42)});
  }
  return v;
}

Outline outlineOf(const db::Database& db, const db::Object& o) {
  Outline out;
  const std::wstring& t = o.type();
  const Point3 n = normalOf(o);
  if (t == L"LINE") {
    out.add({pointOf(o, 10), pointOf(o, 11)});
  } else if (t == L"CIRCLE") {
    out.add(arcRun(pointOf(o, 10), realOf(o, 40), 0, kTwoPi, n));
  } else if (t == L"ARC") {
    out.add(arcRun(pointOf(o, 10), realOf(o, 40), realOf(o, 50), realOf(o, 51), n));
  } else if (t == L"LWPOLYLINE") {
    const db::Group* flags = o.find(70);
    out.add(polylineRun(lwVertices(o), flags && (flags->integer() & 1), n, true));
  } else if (t == L"POLYLINE") {
    const db::Group* flags = o.find(70);
    int f = flags ? int(flags->integer()) : 0;
    out.add(polylineRun(oldVertices(db, o), f & 1, n, !(f & (8 | 16 | 64))));
  } else if (t == L"POINT") {
    out.add({pointOf(o, 10)});
  } else if (t == L"SOLID" || t == L"TRACE") {
    Point3 q[4] = {pointOf(o, 10), pointOf(o, 11), pointOf(o, 13), pointOf(o, 12)};
    std::vector<Point3> run;
    for (int i = 0; i <= 4; ++i) run.push_back(db::ocsToWcs(q[i % 4], n));
    out.add(run);
  } else {
    // Texts, inserts and the types kept as their groups: the box of their extents.
    db::Extents e;
    if (db::entityExtents(db, o, e) && e.valid())
      out.add({{e.min.x, e.min.y, e.min.z}, {e.max.x, e.min.y, e.min.z}, {e.max.x, e.max.y, e.min.z},
               {e.min.x, e.max.y, e.min.z}, {e.min.x, e.min.y, e.min.z}});
  }
  return out;
}

// The nearest point of the segment a-b to p, in the plane.
Point3 nearestOnSegment(const Point3& p, const Point3& a, const Point3& b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return {a.x + t * dx, a.y + t * dy, 0};
}

bool layerVisible(const db::Database& db, const db::Object& o) {
  const db::Group* g = o.find(8);
  if (!g || !g->str()) return true;
  const db::Object* layer = db.get(db.findRecord(db::TableKind::Layer, *g->str()));
  if (!layer) return true;
  const db::Group* colour = layer->find(62);
  const db::Group* flags = layer->find(70);
  if (colour && colour->integer() < 0) return false;  // off
  return !(flags && (flags->integer() & 1));            // frozen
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
  Frame display = editor.displayFrame();
  Point3 pick = display.fromWorld(editor.ucsFrame().toWorld(ucsPoint));
  std::optional<db::ObjectId> best;
  double bestDistance = 0;
  for (db::ObjectId id = db.firstEntity(); id; id = db.nextEntity(id)) {
    const db::Object* o = db.get(id);
    if (!o || o->isErased() || o->owner() != db.modelSpace() || !layerVisible(db, *o)) continue;
    for (const std::vector<Point3>& run : outlineOf(db, *o).runs) {
      for (size_t i = 0; i < run.size(); ++i) {
        Point3 a = display.fromWorld(run[i]);
        Point3 b = i + 1 < run.size() ? display.fromWorld(run[i + 1]) : a;
        if (i + 1 == run.size() && run.size() > 1) break;
        Point3 q = nearestOnSegment(pick, a, b);
        if (std::fabs(q.x - pick.x) > halfSize || std::fabs(q.y - pick.y) > halfSize) continue;
        double d = std::hypot(q.x - pick.x, q.y - pick.y);
        if (!best || d <= bestDistance) best = id, bestDistance = d;
      }
    }
  }
  return best;
}

Point3 applyRunningSnaps(Editor& editor, const Point3& ucsPoint) {
  int modes = editor.shortVariable(L"osmode");
  if (modes == 0 || (modes & 16384)) return ucsPoint;  // 16384: the running snaps are switched off
  // The object snaps belong to the selection engine; until they are there the pick stays as it
  // is, and the person is told so instead of getting a point that silently did not snap.
  editor.message(L"Running object snaps are not available yet: the point is taken as picked.");
  return ucsPoint;
}

}  // namespace zyn::editor
