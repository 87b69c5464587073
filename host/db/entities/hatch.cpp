// HATCH: kept as its group list. Its boundary paths, pattern lines and seed points are 2D points
// of its entity system at the elevation of its first point (10); the edges' arc angles and
// ellipse parameters, the pattern angle (52) and the pattern lines' angles (53) are degrees, as
// the file holds them.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "db/angles.h"
#include "db/entities/ellipse.h"
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The entity system of a normal as a map to the WCS, and back.
Matrix3d ocsToWcsMatrix(const Point3& normal, bool back) {
  Point3 ax, ay;
  ocsAxes(normal, ax, ay);
  const Point3 axes[3] = {ax, ay, normal};
  Matrix3d m;
  for (int c = 0; c < 3; ++c) {
    const double v[3] = {axes[c].x, axes[c].y, axes[c].z};
    for (int r = 0; r < 3; ++r) (back ? m.m[c][r] : m.m[r][c]) = v[r];
  }
  return m;
}

// What the transformation does in the hatch's plane, from its old entity system to its new one.
struct HatchMap {
  Matrix3d local;
  double elevation = 0;  // the old one: the z of every 2D point
  double turn = 0;       // how far it turns the plane's X axis, in degrees
  double scale = 1;
  bool flipped = false;  // a mirror in the plane: the pattern keeps its direction

  Point3 point(const Point3& p) const {
    const Point3 q = local.point({p.x, p.y, elevation});
    return {q.x, q.y, p.z};
  }
  Point3 vector(const Point3& v) const {
    const Point3 q = local.vector({v.x, v.y, 0});
    return {q.x, q.y, v.z};
  }
};

// The groups read in order and changed in place; `ok` falls at the first one out of order.
struct Walker {
  Groups& g;
  const HatchMap& map;
  size_t i = 0;
  bool ok = true;
  Extents* box = nullptr;  // when given, the boundary's WCS box is added to it
  Point3 normal{0, 0, 1};  // the hatch's normal, for the box

  bool at(int code) const { return i < g.size() && g[i].code == code; }
  Group* take(int code) {
    if (!at(code)) {
      ok = false;
      return nullptr;
    }
    return &g[i++];
  }
  long count(int code) {
    const Group* c = take(code);
    return c ? long(c->integer()) : 0;
  }
  void point(int code) {
    Group* p = take(code);
    if (!p || !p->point()) return;
    if (box) box->add(ocsToWcs({p->point()->x, p->point()->y, map.elevation}, normal));
    p->value = map.point(*p->point());
  }
  // A tangent keeps its length and turns with the curve.
  void tangent(int code) {
    if (Group* p = take(code); p && p->point())
      p->value = length(*p->point()) * unitOr(map.vector(*p->point()), *p->point());
  }

  void polylinePath() {
    const bool bulges = count(72) != 0;
    take(73);
    const long vertices = count(93);
    std::vector<std::pair<Point3, double>> seen;  // for the box: the vertices and their bulges
    for (long k = 0; k < vertices && ok; ++k) {
      if (box && at(10) && g[i].point()) seen.push_back({*g[i].point(), 0});
      point(10);
      if (bulges && at(42) && box && !seen.empty()) seen.back().second = g[i].real();
      if (bulges && at(42) && map.flipped) g[i].value = -g[i].real();
      if (bulges && at(42)) ++i;
    }
    for (size_t k = 0; k < seen.size(); ++k)
      if (seen[k].second != 0) addBulgeExtents(seen[k].first, seen[(k + 1) % seen.size()].first, seen[k].second);
  }

  // The arc of a bulge from a to b (2D points of the hatch's system): the bulge is the tangent
  // of a quarter of the arc's sweep, which turns left when it is positive.
  void addBulgeExtents(const Point3& a, const Point3& b, double bulge) {
    const double sweep = 4 * std::atan(bulge), dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
    if (chord == 0) return;
    const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
    const double toCentre = radius * std::cos(sweep / 2) * (sweep > 0 ? 1 : -1);
    const Point3 centre{(a.x + b.x) / 2 - dy / chord * toCentre, (a.y + b.y) / 2 + dx / chord * toCentre,
                        map.elevation};
    EllipseShape arc;
    arc.centre = ocsToWcs(centre, normal);
    arc.normal = sweep > 0 ? normal : Point3{} - normal;
    arc.major = ocsToWcs({a.x - centre.x, a.y - centre.y, 0}, normal);  // the arc starts at a
    arc.start = 0, arc.end = std::fabs(sweep);
    addEllipseExtents(arc, *box);
  }

  // An arc (2) or elliptical arc (3) edge, counter-clockwise when its 73 is 1; a clockwise one
  // measures its angles clockwise, in the mirrored system.
  void curvedEdge(bool elliptical) {
    Group* centre = take(10);
    Group* major = elliptical ? take(11) : nullptr;
    Group* size = take(40);
    Group* start = take(50);
    Group* end = take(51);
    Group* ccw = take(73);
    if (!ok || !centre->point() || (major && !major->point())) return void(ok = false);
    EllipseShape e;
    e.centre = {centre->point()->x, centre->point()->y, map.elevation};
    e.major = elliptical ? Point3{major->point()->x, major->point()->y, 0} : Point3{size->real(), 0, 0};
    e.ratio = elliptical ? size->real() : 1;
    e.normal = {0, 0, ccw->integer() != 0 ? 1.0 : -1.0};
    e.start = start->real() * kDegree, e.end = end->real() * kDegree;
    const double span = end->real() - start->real();
    if (box) {
      EllipseShape w = e;
      w.centre = ocsToWcs(e.centre, normal), w.major = ocsToWcs(e.major, normal);
      w.normal = e.normal.z > 0 ? normal : Point3{} - normal;
      addEllipseExtents(w, *box);
    }
    if (!transformEllipse(e, map.local, true)) return void(ok = false);
    const bool turnsLeft = e.normal.z > 0;
    centre->value = Point3{e.centre.x, e.centre.y, centre->point()->z};
    ccw->value = int32_t(turnsLeft ? 1 : 0);
    if (elliptical) {
      major->value = Point3{e.major.x, e.major.y, major->point()->z};
      start->value = e.start / kDegree, end->value = e.end / kDegree;
      return;
    }
    // An arc's angles are from the X axis: the new axis's own angle is added. A whole circle
    // keeps its angles.
    size->value = length(e.major);
    if (std::fabs(std::fabs(span) - 360) < 1e-9) return;
    const double offset = std::atan2(turnsLeft ? e.major.y : -e.major.y, e.major.x);
    start->value = normalisedAngle(e.start + offset) / kDegree;
    end->value = normalisedAngle(e.end + offset) / kDegree;
  }

  void splineEdge() {
    take(94);
    const bool rational = count(73) != 0;
    take(74);
    const long knots = count(95), controls = count(96);
    for (long k = 0; k < knots && ok; ++k) take(40);
    for (long k = 0; k < controls && ok; ++k) {
      point(10);
      if (rational || at(42)) take(42);
    }
    if (!at(97)) return;
    const long fits = count(97);
    for (long k = 0; k < fits && ok; ++k) point(11);
    if (at(12)) tangent(12), tangent(13);
  }

  void edgePath() {
    const long edges = count(93);
    for (long k = 0; k < edges && ok; ++k) {
      const long type = count(72);
      if (type == 1) point(10), point(11);
      else if (type == 2 || type == 3) curvedEdge(type == 3);
      else if (type == 4) splineEdge();
      else ok = false;
    }
  }

  void paths() {
    const long paths = count(91);
    for (long k = 0; k < paths && ok; ++k) {
      const long flags = count(92);
      if (!ok) return;
      if (flags & 2) polylinePath();
      else edgePath();
      if (at(97)) {
        const long sources = count(97);
        for (long s = 0; s < sources && at(330); ++s) ++i;
      }
    }
  }

  // The pattern's angle, scale and lines, and the seed points.
  void rest() {
    for (; i < g.size(); ++i) {
      Group& x = g[i];
      const bool pair = i + 1 < g.size();
      if (x.code == 52 || x.code == 53) {
        if (!map.flipped) x.value = x.real() + map.turn;
      } else if (x.code == 41 || x.code == 49) {
        x.value = x.real() * map.scale;
      } else if (x.code == 43 && pair && g[i + 1].code == 44) {
        const Point3 p = map.point({x.real(), g[i + 1].real(), 0});
        x.value = p.x, g[i + 1].value = p.y, ++i;
      } else if (x.code == 45 && pair && g[i + 1].code == 46) {
        // The offset between lines: turned with the pattern, or kept with it in a mirror.
        Point3 v{x.real(), g[i + 1].real(), 0};
        v = map.flipped ? map.scale * v : map.vector(v);
        x.value = v.x, g[i + 1].value = v.y, ++i;
      } else if (x.code == 10 && x.point()) {
        x.value = map.point(*x.point());
      } else if (x.code == 460 && !map.flipped) {
        x.value = x.real() + map.turn * kDegree;  // the gradient's angle, in radians
      }
    }
  }
};

// Where the boundary paths begin, after the elevation point (the first point before them).
void startWalk(Walker& w, HatchMap& map) {
  while (w.i < w.g.size() && w.g[w.i].code != 10 && w.g[w.i].code != 91) ++w.i;
  if (w.at(10) && w.g[w.i].point()) {
    map.elevation = w.g[w.i].point()->z;
    w.g[w.i].value = Point3{0, 0, map.local.point({0, 0, map.elevation}).z};
  }
  while (w.i < w.g.size() && w.g[w.i].code != 91) ++w.i;
}

bool transform(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string* error) {
  auto refuse = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  const Point3 n = extrusionOf(o);
  const PlaneMap pm = planeMap(m, n);
  if (!pm.even) return refuse("a hatch cannot be scaled unevenly");
  HatchMap map;
  map.local = ocsToWcsMatrix(pm.normal, true) * m * ocsToWcsMatrix(n, false);
  const Point3 x = map.local.vector({1, 0, 0});
  map.turn = std::atan2(x.y, x.x) / kDegree;
  map.scale = pm.scale;
  map.flipped = pm.flipped;
  Groups body = o.body();
  Walker w{body, map};
  startWalk(w, map);
  if (w.at(91)) w.paths();
  if (!w.ok) return refuse("the hatch's boundary cannot be read");
  w.rest();
  o.body() = std::move(body);
  if (o.find(210)) setPoint(o, 210, pm.normal);
  else if (!(pm.normal == Point3{0, 0, 1})) o.set(210, pm.normal);
  return true;
}

// The box of the boundary paths: their vertices and ends, arcs to where they reach furthest,
// a spline edge's control points (which hold the curve between them).
bool extents(const Object& o, Extents& out) {
  Groups body = o.body();
  HatchMap map;  // the identity: the walk only reads
  Walker w{body, map};
  w.box = &out;
  w.normal = extrusionOf(o);
  startWalk(w, map);
  if (w.at(91)) w.paths();
  return out.valid();
}

}  // namespace

constexpr EntityType kHatchType{.name = L"HATCH", .system = PointSystem::Object, .extents = extents,
                                .transform = transform};

}  // namespace zyn::db
