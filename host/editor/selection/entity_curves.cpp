// Entity curves for selection and snaps laid into the display plane, and their tests there.
#include "editor/selection/entity_curves.h"

#include <algorithm>
#include <cmath>

#include "db/angles.h"

namespace zyn::editor {

using db::kTwoPi;
using db::normalisedAngle;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Lengths closer than this count as equal: a point on an edge is on it.
constexpr double kEps = 1e-9;


double cross2(const Point3& a, const Point3& b, const Point3& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool onSegmentBox(const Point3& p, const Point3& a, const Point3& b) {
  return p.x >= std::min(a.x, b.x) - kEps && p.x <= std::max(a.x, b.x) + kEps &&
         p.y >= std::min(a.y, b.y) - kEps && p.y <= std::max(a.y, b.y) + kEps;
}

// Whether the segments a-b and c-d share a point (touching and overlapping included).
bool segmentsMeet(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
  const double scale = std::max({1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y),
                                 std::fabs(c.x), std::fabs(c.y), std::fabs(d.x), std::fabs(d.y)});
  const double tol = kEps * scale;
  const double d1 = cross2(c, d, a), d2 = cross2(c, d, b), d3 = cross2(a, b, c), d4 = cross2(a, b, d);
  const double lcd = std::max(std::hypot(d.x - c.x, d.y - c.y), 1e-300);
  const double lab = std::max(std::hypot(b.x - a.x, b.y - a.y), 1e-300);
  // Signed distances of each end from the other segment's line.
  const double s1 = d1 / lcd, s2 = d2 / lcd, s3 = d3 / lab, s4 = d4 / lab;
  if (((s1 > tol && s2 < -tol) || (s1 < -tol && s2 > tol)) && ((s3 > tol && s4 < -tol) || (s3 < -tol && s4 > tol)))
    return true;
  if (std::fabs(s1) <= tol && onSegmentBox(a, c, d)) return true;
  if (std::fabs(s2) <= tol && onSegmentBox(b, c, d)) return true;
  if (std::fabs(s3) <= tol && onSegmentBox(c, a, b)) return true;
  if (std::fabs(s4) <= tol && onSegmentBox(d, a, b)) return true;
  return false;
}

// Parameters u in [0, 1] where the segment a-b meets the circle of the arc, and on the arc.
void segmentArcParams(const Point3& a, const Point3& b, const PlanePiece& arc, std::vector<double>& out) {
  const double dx = b.x - a.x, dy = b.y - a.y, fx = a.x - arc.centre.x, fy = a.y - arc.centre.y;
  const double qa = dx * dx + dy * dy;
  const double tol = kEps * std::max(1.0, arc.radius);
  if (qa < 1e-28) {
    if (std::fabs(std::hypot(fx, fy) - arc.radius) <= tol && arc.onArc(std::atan2(fy, fx))) out.push_back(0);
    return;
  }
  const double qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - arc.radius * arc.radius;
  double disc = qb * qb - 4 * qa * qc;
  // A segment that grazes the circle within the tolerance touches it.
  const double graze = 4 * qa * (2 * arc.radius * tol + tol * tol);
  if (disc < -graze) return;
  disc = std::max(disc, 0.0);
  const double root = std::sqrt(disc);
  const double ulen = std::sqrt(qa);
  for (double u : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
    if (u < -tol / ulen || u > 1 + tol / ulen) continue;
    u = std::clamp(u, 0.0, 1.0);
    const double px = a.x + dx * u, py = a.y + dy * u;
    if (!arc.onArc(std::atan2(py - arc.centre.y, px - arc.centre.x))) continue;
    out.push_back(u);
    if (root == 0) break;
  }
}

Point3 lerp(const Point3& a, const Point3& b, double u) {
  return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u};
}

Point3 onCircle(const PlanePiece& arc, double angle) {
  return {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle), arc.centre.z};
}

void addUnique(std::vector<Point3>& out, const Point3& p) {
  for (const Point3& q : out)
    if (std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9) return;
  out.push_back(p);
}

}  // namespace

Point3 PlanePiece::endPoint(int which) const {
  if (!arc) return which == 0 ? a : b;
  return onCircle(*this, which == 0 ? start : start + span);
}

Point3 PlanePiece::midPoint() const {
  if (!arc) return lerp(a, b, 0.5);
  return onCircle(*this, start + span / 2);
}

bool PlanePiece::onArc(double angle) const {
  if (span >= kTwoPi - 1e-12) return true;
  const double d = normalisedAngle(angle - start);
  const double slack = radius > 0 ? kEps / radius : 0;
  return d <= span + slack || d >= kTwoPi - slack;
}

void projectCurves(const Frame& view, const std::vector<WorldPiece>& in, std::vector<PlanePiece>& out) {
  // The plan view of the WCS looks at the world as it is: its points need no turning.
  const bool world = view.origin == Point3{0, 0, 0} && view.x == Point3{1, 0, 0} && view.y == Point3{0, 1, 0} &&
                     view.z == Point3{0, 0, 1};
  auto place = [&](const Point3& p) { return world ? p : view.fromWorld(p); };
  auto turn = [&](const Point3& d) { return world ? d : view.fromWorld(d, true); };
  for (const WorldPiece& w : in) {
    if (!w.arc) {
      PlanePiece p;
      p.a = place(w.a), p.b = place(w.b);
      out.push_back(p);
      continue;
    }
    const Point3 u = turn(w.u), v = turn(w.v);
    if (std::fabs(u.z) < 1e-9 && std::fabs(v.z) < 1e-9) {
      PlanePiece p;
      p.arc = true;
      p.centre = place(w.centre);
      p.radius = w.radius;
      p.span = w.span;
      const double offset = u.y == 0 && u.x > 0 ? 0.0 : std::atan2(u.y, u.x);
      // Seen from behind the arc's plane runs clockwise on the screen: start from its other end.
      const bool counterClockwise = u.x * v.y - u.y * v.x > 0;
      p.start = normalisedAngle(counterClockwise ? offset + w.start : offset - w.start - w.span);
      out.push_back(p);
      continue;
    }
    const int steps = std::max(8, int(std::ceil(w.span / (kPi / 64))));
    auto at = [&](double t) {
      const double angle = w.start + w.span * t;
      return view.fromWorld(w.centre + w.radius * std::cos(angle) * w.u + w.radius * std::sin(angle) * w.v);
    };
    Point3 previous = at(0);
    for (int i = 1; i <= steps; ++i) {
      PlanePiece p;
      p.a = previous;
      p.b = previous = at(double(i) / steps);
      out.push_back(p);
    }
  }
}

Rect Rect::around(const Point3& a, const Point3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Rect::contains(const Point3& p) const {
  return p.x >= x0 - kEps && p.x <= x1 + kEps && p.y >= y0 - kEps && p.y <= y1 + kEps;
}

bool Rect::overlaps(const Rect& o) const {
  return o.x0 <= x1 + kEps && o.x1 >= x0 - kEps && o.y0 <= y1 + kEps && o.y1 >= y0 - kEps;
}

bool Rect::inside(const Rect& outer) const {
  return x0 >= outer.x0 - kEps && x1 <= outer.x1 + kEps && y0 >= outer.y0 - kEps && y1 <= outer.y1 + kEps;
}

Rect pieceBox(const PlanePiece& p) {
  if (!p.arc) return Rect::around(p.a, p.b);
  Rect r = Rect::around(p.endPoint(0), p.endPoint(1));
  for (int k = 0; k < 4; ++k) {
    const double angle = k * kPi / 2;
    if (!p.onArc(angle)) continue;
    const Point3 q = onCircle(p, angle);
    r.x0 = std::min(r.x0, q.x), r.x1 = std::max(r.x1, q.x);
    r.y0 = std::min(r.y0, q.y), r.y1 = std::max(r.y1, q.y);
  }
  return r;
}

bool pieceInside(const PlanePiece& piece, const Rect& rect) { return pieceBox(piece).inside(rect); }

bool pieceTouches(const PlanePiece& piece, const Rect& rect) {
  // An end inside answers at once (most pieces near a window are), before an arc's box is worked out.
  if (rect.contains(piece.endPoint(0)) || rect.contains(piece.endPoint(1))) return true;
  if (!pieceBox(piece).overlaps(rect)) return false;
  const Point3 c[4] = {{rect.x0, rect.y0, 0}, {rect.x1, rect.y0, 0}, {rect.x1, rect.y1, 0}, {rect.x0, rect.y1, 0}};
  for (int i = 0; i < 4; ++i)
    if (pieceMeetsSegment(piece, c[i], c[(i + 1) % 4])) return true;
  return false;
}

bool pieceMeetsSegment(const PlanePiece& piece, const Point3& p, const Point3& q) {
  if (!piece.arc) return segmentsMeet(piece.a, piece.b, p, q);
  std::vector<double> u;
  segmentArcParams(p, q, piece, u);
  return !u.empty();
}

bool segmentMeetsRect(const Point3& p, const Point3& q, const Rect& rect) {
  PlanePiece s;
  s.a = p, s.b = q;
  return pieceTouches(s, rect);
}

void intersectPieces(const PlanePiece& a, const PlanePiece& b, std::vector<Point3>& out) {
  if (!a.arc && !b.arc) {
    const double dx1 = a.b.x - a.a.x, dy1 = a.b.y - a.a.y, dx2 = b.b.x - b.a.x, dy2 = b.b.y - b.a.y;
    const double den = dx1 * dy2 - dy1 * dx2;
    if (std::fabs(den) < 1e-14 * std::max(1.0, std::hypot(dx1, dy1) * std::hypot(dx2, dy2))) return;
    const double wx = b.a.x - a.a.x, wy = b.a.y - a.a.y;
    const double u = (wx * dy2 - wy * dx2) / den, v = (wx * dy1 - wy * dx1) / den;
    const double tu = kEps / std::max(std::hypot(dx1, dy1), 1e-300), tv = kEps / std::max(std::hypot(dx2, dy2), 1e-300);
    if (u < -tu || u > 1 + tu || v < -tv || v > 1 + tv) return;
    addUnique(out, lerp(a.a, a.b, std::clamp(u, 0.0, 1.0)));
    return;
  }
  if (!a.arc || !b.arc) {
    const PlanePiece& seg = a.arc ? b : a;
    const PlanePiece& arc = a.arc ? a : b;
    std::vector<double> us;
    segmentArcParams(seg.a, seg.b, arc, us);
    for (double u : us) {
      Point3 p = lerp(seg.a, seg.b, u);
      if (a.arc) p.z = a.centre.z;
      addUnique(out, p);
    }
    return;
  }
  const double dx = b.centre.x - a.centre.x, dy = b.centre.y - a.centre.y, d = std::hypot(dx, dy);
  const double tol = kEps * std::max({1.0, a.radius, b.radius});
  if (d < 1e-14 || d > a.radius + b.radius + tol || d < std::fabs(a.radius - b.radius) - tol) return;
  const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
  const double h = std::sqrt(std::max(a.radius * a.radius - along * along, 0.0));
  const Point3 m{a.centre.x + along * dx / d, a.centre.y + along * dy / d, a.centre.z};
  for (double sign : {1.0, -1.0}) {
    const Point3 x{m.x - sign * h * dy / d, m.y + sign * h * dx / d, a.centre.z};
    if (a.onArc(std::atan2(x.y - a.centre.y, x.x - a.centre.x)) && b.onArc(std::atan2(x.y - b.centre.y, x.x - b.centre.x)))
      addUnique(out, x);
    if (h == 0) break;
  }
}

Point3 nearestOnPiece(const PlanePiece& piece, const Point3& p) {
  if (!piece.arc) {
    const double dx = piece.b.x - piece.a.x, dy = piece.b.y - piece.a.y, l2 = dx * dx + dy * dy;
    if (l2 < 1e-28) return piece.a;
    const double u = std::clamp(((p.x - piece.a.x) * dx + (p.y - piece.a.y) * dy) / l2, 0.0, 1.0);
    return lerp(piece.a, piece.b, u);
  }
  const double angle = std::atan2(p.y - piece.centre.y, p.x - piece.centre.x);
  if ((p.x != piece.centre.x || p.y != piece.centre.y) && piece.onArc(angle)) return onCircle(piece, angle);
  const Point3 e0 = piece.endPoint(0), e1 = piece.endPoint(1);
  return std::hypot(e0.x - p.x, e0.y - p.y) <= std::hypot(e1.x - p.x, e1.y - p.y) ? e0 : e1;
}

void perpendicularFeet(const PlanePiece& piece, const Point3& p, std::vector<Point3>& out) {
  if (!piece.arc) {
    const double dx = piece.b.x - piece.a.x, dy = piece.b.y - piece.a.y, l2 = dx * dx + dy * dy;
    if (l2 < 1e-28) return;
    out.push_back(lerp(piece.a, piece.b, ((p.x - piece.a.x) * dx + (p.y - piece.a.y) * dy) / l2));
    return;
  }
  if (p.x == piece.centre.x && p.y == piece.centre.y) return;  // every point of the circle is one
  const double angle = std::atan2(p.y - piece.centre.y, p.x - piece.centre.x);
  out.push_back(onCircle(piece, angle));
  out.push_back(onCircle(piece, angle + kPi));
}

}  // namespace zyn::editor
