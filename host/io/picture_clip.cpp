// Cutting primitives to a rectangle: Liang-Barsky for the segments of paths, Sutherland-Hodgman
// for the rings of fills.
#include "io/picture_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zyn::io {
namespace {

constexpr double kStep = std::numbers::pi / 36;  // arcs that are cut are followed in 5 degree steps

bool inside(const PictureBox& box, double x, double y) {
  return x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY;
}

bool within(const PictureBox& inner, const PictureBox& outer) {
  return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY && inner.maxY <= outer.maxY;
}

bool apart(const PictureBox& a, const PictureBox& b) {
  return a.maxX < b.minX || a.minX > b.maxX || a.maxY < b.minY || a.minY > b.maxY;
}

// The points of the arc from a to b with a's bulge, a and b not included.
void bulgePoints(const PathVertex& a, const PathVertex& b, std::vector<PathVertex>& out) {
  const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
  if (a.bulge == 0.0 || chord == 0.0) return;
  const double sweep = 4.0 * std::atan(a.bulge);
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kStep)));
  const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  const double toCentre = radius * std::cos(sweep / 2.0) * (sweep > 0 ? 1.0 : -1.0);
  const double cx = (a.x + b.x) / 2 - dy / chord * toCentre, cy = (a.y + b.y) / 2 + dx / chord * toCentre;
  const double start = std::atan2(a.y - cy, a.x - cx);
  for (int i = 1; i < pieces; ++i) {
    const double angle = start + sweep * i / pieces;
    out.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0.0});
  }
}

// The path's points with straight segments only; a closed path ends where it began.
std::vector<PathVertex> straightPoints(const Primitive& p) {
  std::vector<PathVertex> points;
  if (p.kind == PrimitiveKind::Circle) {
    const PathVertex c = p.vertices[0];
    const int pieces = static_cast<int>(std::ceil(2 * std::numbers::pi / kStep));
    for (int i = 0; i <= pieces; ++i) {
      const double angle = 2 * std::numbers::pi * i / pieces;
      points.push_back({c.x + p.radius * std::cos(angle), c.y + p.radius * std::sin(angle), 0.0});
    }
    return points;
  }
  const size_t n = p.vertices.size();
  for (size_t i = 0; i < n; ++i) {
    points.push_back({p.vertices[i].x, p.vertices[i].y, 0.0});
    const bool last = i + 1 == n;
    if (!last || p.closed) bulgePoints(p.vertices[i], p.vertices[last ? 0 : i + 1], points);
  }
  if (p.closed && n > 1) points.push_back({p.vertices[0].x, p.vertices[0].y, 0.0});
  return points;
}

// The part of the segment a-b inside the box as parameters t0 <= t1, or false when none is.
bool clipSegment(const PathVertex& a, const PathVertex& b, const PictureBox& box, double& t0, double& t1) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  t0 = 0, t1 = 1;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return t0 <= t1;
  };
  return edge(-dx, a.x - box.minX) && edge(dx, box.maxX - a.x) && edge(-dy, a.y - box.minY) &&
         edge(dy, box.maxY - a.y);
}

void clipPath(const Primitive& p, const PictureBox& box, std::vector<Primitive>& out) {
  const std::vector<PathVertex> points = straightPoints(p);
  std::vector<Primitive> runs;
  Primitive run = p;
  run.kind = PrimitiveKind::Path;
  run.closed = false;
  run.radius = 0;
  run.vertices.clear();
  auto finish = [&] {
    if (run.vertices.size() >= 2) runs.push_back(run);
    run.vertices.clear();
  };
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const PathVertex &a = points[i], &b = points[i + 1];
    double t0, t1;
    if (!clipSegment(a, b, box, t0, t1)) {
      finish();
      continue;
    }
    const PathVertex from{a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y), 0}, to{a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y), 0};
    if (t0 > 0) finish();  // the path comes back into the box here
    if (run.vertices.empty()) run.vertices.push_back(from);
    run.vertices.push_back(to);
    if (t1 < 1) finish();  // and leaves it here
  }
  finish();
  // A closed outline that starts inside the box: its last run goes on into its first.
  const bool loop = p.kind == PrimitiveKind::Circle || p.closed;
  if (loop && runs.size() >= 2 && inside(box, points.front().x, points.front().y)) {
    Primitive& first = runs.front();
    std::vector<PathVertex> joined = runs.back().vertices;
    joined.insert(joined.end(), first.vertices.begin() + 1, first.vertices.end());
    first.vertices = std::move(joined);
    runs.pop_back();
  }
  out.insert(out.end(), runs.begin(), runs.end());
}

// One ring cut to the box, edge by edge.
std::vector<PathVertex> clipRing(std::vector<PathVertex> ring, const PictureBox& box) {
  struct Edge {
    int axis;      // 0: x, 1: y
    double limit;
    bool keepBelow;
  };
  const Edge edges[] = {{0, box.minX, false}, {0, box.maxX, true}, {1, box.minY, false}, {1, box.maxY, true}};
  for (const Edge& e : edges) {
    if (ring.empty()) break;
    auto value = [&](const PathVertex& v) { return e.axis == 0 ? v.x : v.y; };
    auto kept = [&](const PathVertex& v) { return e.keepBelow ? value(v) <= e.limit : value(v) >= e.limit; };
    std::vector<PathVertex> next;
    for (size_t i = 0; i < ring.size(); ++i) {
      const PathVertex &a = ring[i], &b = ring[(i + 1) % ring.size()];
      if (kept(a)) next.push_back(a);
      if (kept(a) != kept(b)) {
        const double t = (e.limit - value(a)) / (value(b) - value(a));
        next.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0});
      }
    }
    ring = std::move(next);
  }
  return ring;
}

void clipFill(const Primitive& p, const PictureBox& box, std::vector<Primitive>& out) {
  Primitive cut = p;
  cut.vertices.clear();
  cut.rings.clear();
  std::vector<size_t> starts = {0};
  starts.insert(starts.end(), p.rings.begin(), p.rings.end());
  for (size_t r = 0; r < starts.size(); ++r) {
    const size_t begin = starts[r], end = r + 1 < starts.size() ? starts[r + 1] : p.vertices.size();
    if (begin >= end) continue;
    std::vector<PathVertex> ring = clipRing({p.vertices.begin() + begin, p.vertices.begin() + end}, box);
    if (ring.size() < 3) continue;
    if (!cut.vertices.empty()) cut.rings.push_back(cut.vertices.size());
    cut.vertices.insert(cut.vertices.end(), ring.begin(), ring.end());
  }
  if (cut.vertices.size() >= 3) out.push_back(std::move(cut));
}

}  // namespace

void clipToBox(const Primitive& p, const PictureBox& box, std::vector<Primitive>& out) {
  if (p.vertices.empty()) return;
  if (p.kind == PrimitiveKind::Dot || p.kind == PrimitiveKind::Text) {
    if (inside(box, p.vertices[0].x, p.vertices[0].y)) out.push_back(p);
    return;
  }
  const std::optional<PictureBox> extents = primitiveExtents({p});
  if (!extents || apart(*extents, box)) return;
  if (within(*extents, box)) {
    out.push_back(p);
    return;
  }
  if (p.kind == PrimitiveKind::Fill) return clipFill(p, box, out);
  clipPath(p, box, out);
}

}  // namespace zyn::io
