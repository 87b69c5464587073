// The paths of the curve entities, built from the pieces the entity types give (lines, arcs,
// circles, polylines) or from their own groups (ellipses, splines).
#include "db/curve_path.h"

#include <algorithm>
#include <cmath>

#include "db/angles.h"
#include "db/curves.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

constexpr double kSameParam = 1e-10;
constexpr double kSamePoint = 1e-10;

PathPiece straightPiece(const Point3& a, const Point3& b, double from, double to) {
  PathPiece p;
  p.a = a, p.b = b, p.from = from, p.to = to;
  return p;
}

PathPiece conicPiece(const Point3& centre, const Point3& u, const Point3& v, double angle0, double sweep,
                     double from, double to) {
  PathPiece p;
  p.shape = PathPiece::Shape::Conic;
  p.centre = centre, p.u = u, p.v = v, p.angle0 = angle0, p.sweep = sweep, p.from = from, p.to = to;
  return p;
}

// A piece of the entity types' decomposition over [from, to]; an arc of a negative bulge runs
// from its end angle back.
PathPiece pieceOf(const CurvePiece& w, double from, double to) {
  if (!w.arc) return straightPiece(w.a, w.b, from, to);
  const double a0 = w.reversed ? w.start + w.span : w.start;
  return conicPiece(w.centre, w.radius * w.u, w.radius * w.v, a0, w.reversed ? -w.span : w.span, from, to);
}

// Whether the points lie in one plane (any set of collinear points does).
bool coplanar(const std::vector<Point3>& points) {
  if (points.size() < 4) return true;
  const Point3& o = points[0];
  Point3 far = o;
  double size = 0;
  for (const Point3& p : points)
    if (length(p - o) > size) size = length(p - o), far = p;
  if (size == 0) return true;
  Point3 normal;
  for (const Point3& p : points) {
    const Point3 n = cross(far - o, p - o);
    if (length(n) > length(normal)) normal = n;
  }
  if (length(normal) <= kSamePoint * size * size) return true;
  normal = unit(normal);
  for (const Point3& p : points)
    if (std::fabs(dot(p - o, normal)) > kSamePoint * std::max(1.0, size)) return false;
  return true;
}

bool endsMeet(const CurvePath& path) {
  const Point3 s = path.pieces.front().point(path.startParam());
  const Point3 e = path.pieces.back().point(path.endParam());
  return length(e - s) <= kSamePoint * std::max(1.0, length(s));
}

// A polyline's vertices on its curve in the WCS: a light or 2D polyline's at its elevation in
// its entity system, a 3D polyline's as they are; a spline frame's control points are off it.
std::vector<Point3> polylineVertices(const Database& db, const Object& o) {
  std::vector<Point3> out;
  const Point3 normal = extrusionOf(o);
  if (o.type() == L"LWPOLYLINE") {
    const double elevation = o.real(38);
    for (const Group& g : o.body())
      if (g.code == 10 && g.point()) out.push_back(ocsToWcs({g.point()->x, g.point()->y, elevation}, normal));
    return out;
  }
  const bool world = (o.integer(70) & 8) != 0;
  const double elevation = o.point(10).z;
  for (ObjectId id : o.children()) {
    const Object* vertex = db.get(id);
    if (!vertex || vertex->isErased() || vertex->type() != L"VERTEX" || (vertex->integer(70) & 16)) continue;
    Point3 p = vertex->point(10);
    if (!world) p.z = elevation;
    out.push_back(world ? p : ocsToWcs(p, normal));
  }
  return out;
}

// Vertex i to vertex i + 1 over parameters i to i + 1; an arc segment starts and ends on the
// vertices themselves, not where its angles lead.
void polylinePath(const Database& db, const Object& o, const std::vector<CurvePiece>& w, CurvePath& out) {
  for (size_t i = 0; i < w.size(); ++i) out.pieces.push_back(pieceOf(w[i], double(i), double(i + 1)));
  out.closed = (o.integer(70) & 1) != 0;
  const std::vector<Point3> vertices = polylineVertices(db, o);
  const size_t n = vertices.size();
  if (n > 1 && out.pieces.size() == (out.closed ? n : n - 1))
    for (size_t i = 0; i < out.pieces.size(); ++i) {
      out.pieces[i].a = vertices[i], out.pieces[i].b = vertices[(i + 1) % n];
      out.pieces[i].exactEnds = true;
    }
  out.planar = coplanar(vertices);  // a 2D polyline's arcs lie in the plane of its vertices
}

// The types whose pieces the entity types give.
bool entityPath(const Database& db, const Object& o, PathKind kind, CurvePath& out) {
  std::vector<CurvePiece> w;
  if (!entityCurves(db, o, w) || w.empty()) return false;
  out.kind = kind;
  if (kind == PathKind::Line) {
    out.pieces.push_back(straightPiece(w[0].a, w[0].b, 0, length(w[0].b - w[0].a)));
  } else if (kind == PathKind::Arc || kind == PathKind::Circle) {
    out.pieces.push_back(pieceOf(w[0], w[0].start, w[0].start + w[0].span));
    out.closed = out.periodic = kind == PathKind::Circle;
  } else {
    polylinePath(db, o, w, out);
  }
  return true;
}

bool ellipsePath(const Object& o, CurvePath& out) {
  const Point3 normal = extrusionOf(o);
  const Point3 major = o.point(11);
  if (length(major) == 0) return false;
  const Point3 minor = o.real(40, 1) * cross(normal, major);
  const double start = o.real(41, 0);
  double sweep = o.real(42, kTwoPi) - start;
  if (sweep <= 0) sweep += kTwoPi * std::ceil(-sweep / kTwoPi + 1e-12);
  if (sweep <= kSameParam || sweep > kTwoPi) sweep = kTwoPi;
  out.kind = PathKind::Ellipse;
  out.pieces.push_back(conicPiece(o.point(10), major, minor, start, sweep, start, start + sweep));
  out.closed = out.periodic = std::fabs(sweep - kTwoPi) < kSameParam;
  return true;
}

// The Catmull-Rom curve through the fit points, closed back to the first when asked: from
// fit[i] to fit[i + 1] with tangents from the neighbours, over the chord's length.
bool fitPointPath(const std::vector<Point3>& fit, bool closed, CurvePath& out) {
  const long n = long(fit.size());
  if (n < 2) return false;
  auto at = [&](long i) -> const Point3& {
    if (closed) return fit[size_t((i % n + n) % n)];
    return fit[size_t(std::clamp(i, 0L, n - 1))];
  };
  double param = 0;
  for (long s = 0; s < (closed ? n : n - 1); ++s) {
    const Point3 &p0 = at(s - 1), &p1 = at(s), &p2 = at(s + 1), &p3 = at(s + 2);
    const double chord = length(p2 - p1);
    if (chord == 0) continue;
    PathPiece piece;
    piece.shape = PathPiece::Shape::Cubic;
    piece.from = param, piece.to = param + chord;
    catmullRomSpan(p0, p1, p2, p3, piece.c);
    out.pieces.push_back(piece);
    param += chord;
  }
  return !out.pieces.empty();
}

bool splinePath(const Object& o, CurvePath& out) {
  auto s = std::make_shared<Nurbs>();
  std::vector<Point3> fit;
  s->degree = int(o.integer(71, 3));
  for (const Group& g : o.body()) {
    if (g.code == 40) s->knots.push_back(g.real());
    if (g.code == 41) s->weights.push_back(g.real());
    if (g.code == 10 && g.point()) s->control.push_back(*g.point());
    if (g.code == 11 && g.point()) fit.push_back(*g.point());
  }
  if (s->weights.size() != s->control.size()) s->weights.clear();
  const int flags = int(o.integer(70, 0));
  out.kind = PathKind::Spline;
  out.periodic = (flags & 2) != 0;
  if (s->control.empty()) {
    if (!fitPointPath(fit, flags & 1, out)) return false;
    out.planar = coplanar(fit);
  } else {
    if (!isValidNurbs(*s)) return false;
    for (int k = s->degree; k < int(s->count()); ++k) {
      if (!(s->knots[size_t(k) + 1] > s->knots[size_t(k)])) continue;
      PathPiece piece;
      piece.shape = PathPiece::Shape::Spline;
      piece.spline = s;
      piece.span = k;
      piece.from = s->knots[size_t(k)], piece.to = s->knots[size_t(k) + 1];
      out.pieces.push_back(piece);
    }
    out.planar = coplanar(s->control);
  }
  out.closed = (flags & 1) != 0;
  return true;
}

}  // namespace

void PathPiece::derivatives(double p, Point3 out[3]) const {
  const double range = to - from;
  const double t = range > 0 ? (p - from) / range : 0;
  const double dt = range > 0 ? 1 / range : 0;  // dt / dp
  switch (shape) {
    case Shape::Straight:
      out[0] = a + t * (b - a);
      out[1] = dt * (b - a);
      out[2] = {};
      return;
    case Shape::Conic: {
      const double angle = angle0 + sweep * t, da = sweep * dt;
      const double c = std::cos(angle), s = std::sin(angle);
      out[0] = exactEnds && t == 0 ? a : exactEnds && t == 1 ? b : centre + c * u + s * v;
      out[1] = da * (c * v - s * u);
      out[2] = (-da * da) * (c * u + s * v);
      return;
    }
    case Shape::Spline:
      nurbsDerivatives(*spline, span, std::clamp(p, from, to), out);
      return;
    case Shape::Cubic:
      out[0] = this->c[0] + t * (this->c[1] + t * (this->c[2] + t * this->c[3]));
      out[1] = dt * (this->c[1] + t * (2.0 * this->c[2] + (3 * t) * this->c[3]));
      out[2] = (dt * dt) * (2.0 * this->c[2] + (6 * t) * this->c[3]);
      return;
  }
}

Point3 PathPiece::point(double p) const {
  Point3 d[3];
  derivatives(p, d);
  return d[0];
}

bool PathPiece::circular() const {
  if (shape != Shape::Conic) return false;
  const double r = length(u);
  return std::fabs(length(v) - r) <= 1e-12 * r && std::fabs(dot(u, v)) <= 1e-12 * r * r;
}

int CurvePath::pieceAt(double param) const {
  if (pieces.empty() || param < startParam() - kSameParam || param > endParam() + kSameParam) return -1;
  for (size_t i = 0; i + 1 < pieces.size(); ++i)
    if (param < pieces[i].to) return int(i);
  return int(pieces.size()) - 1;
}

bool curvePathOf(const Database& db, const Object& o, CurvePath& out) {
  out = {};
  const std::wstring& type = o.type();
  bool made = false;
  if (type == L"LINE") return entityPath(db, o, PathKind::Line, out);  // a line is never closed
  if (type == L"ARC") made = entityPath(db, o, PathKind::Arc, out);
  else if (type == L"CIRCLE") made = entityPath(db, o, PathKind::Circle, out);
  else if (type == L"LWPOLYLINE" || type == L"POLYLINE") made = entityPath(db, o, PathKind::Polyline, out);
  else if (type == L"ELLIPSE") made = ellipsePath(o, out);
  else if (type == L"SPLINE") made = splinePath(o, out);
  // Closed is where the curve ends: at its start, whatever its flags say.
  if (made) out.closed = out.closed || endsMeet(out);
  return made;
}

}  // namespace zyn::db
