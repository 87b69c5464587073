// The boundary around a point: the pieces are cut at every meeting into edges between shared
// vertices, edges with a loose end are dropped until none is left, and from the edge a ray from
// the point meets first, the face on the point's side is walked by taking at each vertex the
// sharpest turn towards the point's side. A walk that does not close counter-clockwise around
// the point (an island the ray met) gives way to the next edge along the ray.
#include "editor/selection/boundary_trace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace zyn::editor {

namespace {

constexpr double kTwoPi = 2 * M_PI;

struct P {
  double x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(double k, P a) { return {k * a.x, k * a.y}; }
double cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double norm(P a) { return std::hypot(a.x, a.y); }

// A segment from a to b, or an arc of centre c and radius r running counter-clockwise from the
// angle s through span (a full circle has span 2 pi).
struct Edge {
  bool arc = false;
  P a, b;
  P c;
  double r = 0, s = 0, span = 0;
  int from = -1, to = -1;
  bool dropped = false;

  P at(double param) const {  // a segment's t in 0..1, an arc's angle past s
    if (!arc) return a + param * (b - a);
    return {c.x + r * std::cos(s + param), c.y + r * std::sin(s + param)};
  }
  double end() const { return arc ? span : 1.0; }
};

// An edge's box (an arc's by its whole circle), for passing over pairs that cannot meet.
struct Box {
  double x0, y0, x1, y1;
  bool apart(const Box& o, double tol) const {
    return o.x0 > x1 + tol || o.x1 < x0 - tol || o.y0 > y1 + tol || o.y1 < y0 - tol;
  }
};
Box boxOf(const Edge& e) {
  if (e.arc) return {e.c.x - e.r, e.c.y - e.r, e.c.x + e.r, e.c.y + e.r};
  return {std::min(e.a.x, e.b.x), std::min(e.a.y, e.b.y), std::max(e.a.x, e.b.x), std::max(e.a.y, e.b.y)};
}

double normalAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

Edge planeEdge(const db::CurvePiece& piece) {
  Edge e;
  if (!piece.arc) {
    e.a = {piece.a.x, piece.a.y};
    e.b = {piece.b.x, piece.b.y};
    return e;
  }
  e.arc = true;
  e.c = {piece.centre.x, piece.centre.y};
  e.r = piece.radius;
  e.span = std::min(piece.span, kTwoPi);
  const db::Point3 first = piece.at(piece.start), last = piece.at(piece.start + piece.span);
  // Seen from above, an arc whose plane faces down runs clockwise: the same arc counter-clockwise
  // from its other end.
  const bool up = piece.u.x * piece.v.y - piece.u.y * piece.v.x >= 0;
  const db::Point3 from = up ? first : last;
  e.s = normalAngle(std::atan2(from.y - piece.centre.y, from.x - piece.centre.x));
  e.a = e.at(0);
  e.b = e.at(e.span);
  return e;
}

// The parameter of a point on the edge, if the point lies on it.
bool paramOn(const Edge& e, P p, double tol, double& param) {
  if (!e.arc) {
    const P d = e.b - e.a;
    const double len2 = dot(d, d);
    if (len2 == 0) return false;
    const double t = dot(p - e.a, d) / len2;
    if (t < -tol / std::sqrt(len2) || t > 1 + tol / std::sqrt(len2)) return false;
    if (std::fabs(cross(d, p - e.a)) / std::sqrt(len2) > tol) return false;
    param = std::clamp(t, 0.0, 1.0);
    return true;
  }
  if (std::fabs(norm(p - e.c) - e.r) > tol) return false;
  double off = normalAngle(std::atan2(p.y - e.c.y, p.x - e.c.x) - e.s);
  const double angularTol = tol / std::max(e.r, 1e-300);
  if (off > e.span + angularTol) {
    if (kTwoPi - off > angularTol) return false;
    off = 0;
  }
  param = std::min(off, e.span);
  return true;
}

// Points where the lines or circles of two edges meet (not yet checked to lie on the edges).
std::vector<P> meetings(const Edge& e, const Edge& f, double tol) {
  std::vector<P> out;
  if (!e.arc && !f.arc) {
    const P d1 = e.b - e.a, d2 = f.b - f.a;
    const double den = cross(d1, d2);
    if (std::fabs(den) > 1e-15 * norm(d1) * norm(d2)) {
      out.push_back(e.a + (cross(f.a - e.a, d2) / den) * d1);
    } else {  // parallel: where they overlap, the ends of each on the other
      out = {e.a, e.b, f.a, f.b};
    }
    return out;
  }
  if (e.arc != f.arc) {
    const Edge& line = e.arc ? f : e;
    const Edge& circle = e.arc ? e : f;
    const P d = line.b - line.a, w = line.a - circle.c;
    const double a = dot(d, d), b = 2 * dot(w, d), c = dot(w, w) - circle.r * circle.r;
    if (a == 0) return out;
    double disc = b * b - 4 * a * c;
    const double closest = std::fabs(cross(d, w)) / std::sqrt(a);
    if (disc < 0 && closest - circle.r <= tol) disc = 0;  // touching
    if (disc < 0) return out;
    const double root = std::sqrt(disc);
    out.push_back(line.a + ((-b - root) / (2 * a)) * d);
    out.push_back(line.a + ((-b + root) / (2 * a)) * d);
    return out;
  }
  const P d = f.c - e.c;
  const double dist = norm(d);
  if (dist <= tol) {  // one circle: the ends of each on the other
    if (std::fabs(e.r - f.r) <= tol) out = {e.a, e.b, f.a, f.b};
    return out;
  }
  if (dist > e.r + f.r + tol || dist < std::fabs(e.r - f.r) - tol) return out;
  const double along = (e.r * e.r - f.r * f.r + dist * dist) / (2 * dist);
  const double h = std::sqrt(std::max(0.0, e.r * e.r - along * along));
  const P mid = e.c + (along / dist) * d, across{-d.y / dist, d.x / dist};
  out.push_back(mid + h * across);
  out.push_back(mid - h * across);
  return out;
}

class Graph {
 public:
  Graph(const std::vector<db::CurvePiece>& pieces, double tol) : tol_(tol) {
    std::vector<Edge> whole;
    for (const db::CurvePiece& piece : pieces) {
      Edge e = planeEdge(piece);
      if (e.arc ? e.r > tol : norm(e.b - e.a) > tol) whole.push_back(e);
    }
    std::vector<std::vector<double>> cuts(whole.size());
    std::vector<Box> boxes;
    for (size_t i = 0; i < whole.size(); ++i) cuts[i] = {0.0, whole[i].end()}, boxes.push_back(boxOf(whole[i]));
    for (size_t i = 0; i < whole.size(); ++i)
      for (size_t j = i + 1; j < whole.size(); ++j) {
        if (boxes[i].apart(boxes[j], tol)) continue;
        for (P p : meetings(whole[i], whole[j], tol)) {
          double pi, pj;
          if (paramOn(whole[i], p, tol, pi) && paramOn(whole[j], p, tol, pj)) {
            cuts[i].push_back(pi);
            cuts[j].push_back(pj);
          }
        }
      }
    for (size_t i = 0; i < whole.size(); ++i) split(whole[i], cuts[i]);
    dropLooseEnds();
  }

  const std::vector<Edge>& edges() const { return edges_; }
  P vertex(int v) const { return vertices_[size_t(v)]; }

  // Half-edge h runs along edge h / 2, forwards when h is even.
  int fromOf(int h) const { return h % 2 ? edge(h).to : edge(h).from; }
  int toOf(int h) const { return h % 2 ? edge(h).from : edge(h).to; }
  const Edge& edge(int h) const { return edges_[size_t(h / 2)]; }

  // The direction a half-edge leaves its first vertex in, read along a short chord so that a
  // curve leaving along the same tangent as a line still turns away from it.
  P leaving(int h) const {
    const Edge& e = edge(h);
    const double step = e.arc ? std::min(e.span * 1e-3, 1e-3) : 1.0;
    const P from = h % 2 ? e.at(e.end()) : e.at(0);
    const P next = h % 2 ? e.at(e.end() - step) : e.at(step);
    const P d = next - from;
    return (1.0 / norm(d)) * d;
  }

  // The half-edge after h on the face to h's left: the sharpest left turn at h's end.
  int next(int h) const {
    const int v = toOf(h);
    const int back = h ^ 1;
    const P r = leaving(back);
    int best = back;
    double bestTurn = kTwoPi + 1;
    for (int o : outgoing_[size_t(v)]) {
      if (o == back) continue;
      const P d = leaving(o);
      const double ccw = std::atan2(cross(r, d), dot(r, d));
      double cw = normalAngle(-ccw);
      if (cw <= 1e-12) cw = kTwoPi;
      if (cw < bestTurn) bestTurn = cw, best = o;
    }
    return best;
  }

 private:
  // The vertex at the point, found among those in its cell of a grid and the cells around it.
  int vertexAt(P p) {
    const double cell = 16 * tol_;
    const long cx = long(std::floor(p.x / cell)), cy = long(std::floor(p.y / cell));
    for (long i = cx - 1; i <= cx + 1; ++i)
      for (long j = cy - 1; j <= cy + 1; ++j) {
        auto it = grid_.find({i, j});
        if (it == grid_.end()) continue;
        for (int v : it->second)
          if (norm(vertices_[size_t(v)] - p) <= tol_) return v;
      }
    vertices_.push_back(p);
    grid_[{cx, cy}].push_back(int(vertices_.size() - 1));
    return int(vertices_.size() - 1);
  }

  void split(const Edge& whole, std::vector<double>& cuts) {
    std::sort(cuts.begin(), cuts.end());
    const double scale = whole.arc ? whole.r : norm(whole.b - whole.a);
    std::vector<double> kept;
    for (double c : cuts)
      if (kept.empty() || (c - kept.back()) * scale > tol_) kept.push_back(c);
    if (kept.size() == 1) kept.push_back(whole.end());
    kept.back() = whole.end();
    // A whole circle uncut is two halves, so that every edge joins two points of the circle.
    if (kept.size() == 2 && whole.arc && whole.span >= kTwoPi - 1e-12) kept.insert(kept.begin() + 1, M_PI);
    for (size_t k = 0; k + 1 < kept.size(); ++k) {
      Edge piece = whole;
      if (whole.arc) {
        piece.s = normalAngle(whole.s + kept[k]);
        piece.span = kept[k + 1] - kept[k];
      } else {
        piece.a = whole.at(kept[k]);
        piece.b = whole.at(kept[k + 1]);
      }
      piece.a = piece.at(0);
      piece.b = piece.at(piece.end());
      piece.from = vertexAt(piece.a);
      piece.to = vertexAt(piece.b);
      edges_.push_back(piece);
    }
  }

  void dropLooseEnds() {
    std::vector<int> degree(vertices_.size(), 0);
    for (const Edge& e : edges_) ++degree[size_t(e.from)], ++degree[size_t(e.to)];
    for (bool changed = true; changed;) {
      changed = false;
      for (Edge& e : edges_) {
        if (e.dropped || (degree[size_t(e.from)] > 1 && degree[size_t(e.to)] > 1)) continue;
        e.dropped = true;
        --degree[size_t(e.from)], --degree[size_t(e.to)];
        changed = true;
      }
    }
    outgoing_.assign(vertices_.size(), {});
    for (size_t i = 0; i < edges_.size(); ++i) {
      if (edges_[i].dropped) continue;
      outgoing_[size_t(edges_[i].from)].push_back(int(2 * i));
      outgoing_[size_t(edges_[i].to)].push_back(int(2 * i + 1));
    }
  }

  double tol_;
  std::vector<Edge> edges_;
  std::vector<P> vertices_;
  std::map<std::pair<long, long>, std::vector<int>> grid_;
  std::vector<std::vector<int>> outgoing_;
};

struct RayHit {
  double t;
  int halfEdge;
};

// Where the ray from p along d meets the edges, nearest first, each as the half-edge that has
// p on its left.
std::vector<RayHit> rayHits(const Graph& g, P p, P d, double tol) {
  std::vector<RayHit> hits;
  Edge ray;
  ray.a = p;
  ray.b = p + d;
  for (size_t i = 0; i < g.edges().size(); ++i) {
    const Edge& e = g.edges()[i];
    if (e.dropped) continue;
    for (P q : meetings(ray, e, tol)) {
      double param, t = dot(q - p, d);
      if (t <= tol || std::fabs(cross(d, q - p)) > tol || !paramOn(e, q, tol, param)) continue;
      const P tangent = e.arc ? P{-std::sin(e.s + param), std::cos(e.s + param)} : e.b - e.a;
      const double side = cross(tangent, p - q);
      if (std::fabs(side) <= 1e-12 * norm(tangent) * norm(p - q)) continue;
      hits.push_back({t, int(2 * i + (side > 0 ? 0 : 1))});
    }
  }
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.t < b.t; });
  return hits;
}

// The loop as a polygon, arcs in short chords: for its area and whether it holds the point.
std::vector<P> outline(const Graph& g, const std::vector<int>& loop) {
  std::vector<P> points;
  for (int h : loop) {
    const Edge& e = g.edge(h);
    const int steps = e.arc ? std::max(2, int(std::ceil(e.span / (M_PI / 64)))) : 1;
    for (int k = 0; k < steps; ++k) {
      const double f = double(k) / steps;
      points.push_back(e.at(h % 2 ? e.end() * (1 - f) : e.end() * f));
    }
  }
  return points;
}

double signedArea(const std::vector<P>& poly) {
  double a = 0;
  for (size_t i = 0; i < poly.size(); ++i) a += cross(poly[i], poly[(i + 1) % poly.size()]);
  return a / 2;
}

bool holds(const std::vector<P>& poly, P p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const P a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::optional<std::vector<int>> walk(const Graph& g, int start) {
  std::vector<int> loop{start};
  const size_t most = 2 * g.edges().size() + 2;
  for (int h = g.next(start); h != start; h = g.next(h)) {
    if (loop.size() > most) return std::nullopt;
    loop.push_back(h);
  }
  return loop;
}

}  // namespace

std::optional<std::vector<BoundaryVertex>> traceBoundary(const std::vector<db::CurvePiece>& pieces, double x,
                                                          double y, double dx, double dy) {
  double extent = std::fabs(x) + std::fabs(y);
  for (const db::CurvePiece& p : pieces)
    extent = std::max({extent, std::fabs(p.a.x), std::fabs(p.a.y), std::fabs(p.b.x), std::fabs(p.b.y),
                       std::fabs(p.centre.x) + p.radius, std::fabs(p.centre.y) + p.radius});
  const double tol = 1e-9 * (1 + extent);
  const double length = std::hypot(dx, dy);
  if (length == 0) dx = 1, dy = 0;
  const P point{x, y}, direction = length == 0 ? P{1, 0} : P{dx / length, dy / length};
  const Graph g(pieces, tol);
  for (const RayHit& hit : rayHits(g, point, direction, tol)) {
    std::optional<std::vector<int>> loop = walk(g, hit.halfEdge);
    if (!loop) continue;
    const std::vector<P> poly = outline(g, *loop);
    if (signedArea(poly) <= 0 || !holds(poly, point)) continue;
    std::vector<BoundaryVertex> out;
    for (int h : *loop) {
      const Edge& e = g.edge(h);
      const P from = g.vertex(g.fromOf(h));
      const double bulge = e.arc ? std::tan(e.span / 4) * (h % 2 ? -1 : 1) : 0;
      out.push_back({from.x, from.y, bulge});
    }
    return out;
  }
  return std::nullopt;
}

}  // namespace zyn::editor
