#include "editor/commands/offset_curves.h"

#include <algorithm>
#include <cmath>

#include "db/ocs.h"
#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

struct Flat {
  double x, y;
};
Flat operator-(Flat a, Flat b) { return {a.x - b.x, a.y - b.y}; }
Flat operator+(Flat a, Flat b) { return {a.x + b.x, a.y + b.y}; }
Flat operator*(double k, Flat a) { return {k * a.x, k * a.y}; }
double norm(Flat a) { return std::hypot(a.x, a.y); }
Flat unitOf(Flat a) {
  const double n = norm(a);
  return n > 0 ? Flat{a.x / n, a.y / n} : Flat{0, 0};
}
Flat leftOf(Flat d) { return {-d.y, d.x}; }
double crossOf(Flat a, Flat b) { return a.x * b.y - a.y * b.x; }
Flat turned(Flat a, double t) { return {a.x * std::cos(t) - a.y * std::sin(t), a.x * std::sin(t) + a.y * std::cos(t)}; }

// A segment of a light polyline in its entity system: its ends and bulge.
struct Segment {
  Flat a, b;
  double bulge = 0.0;
  Flat centre() const {
    const Flat chord = b - a, mid = 0.5 * (a + b);
    const double half = norm(chord) / 2.0;
    return mid + (half * (1 - bulge * bulge) / (2 * bulge)) * unitOf(leftOf(chord));
  }
  double radius() const { return norm(b - a) * (1 + bulge * bulge) / (4 * std::fabs(bulge)); }
  // The direction of travel where the segment starts and where it ends.
  // (The chord is half the included angle on from the start tangent, and as far from the end one.)
  Flat startDirection() const { return turned(unitOf(b - a), -2 * std::atan(bulge)); }
  Flat endDirection() const { return turned(unitOf(b - a), 2 * std::atan(bulge)); }
  // The distance from the point and the side (+1 left of the path, -1 right).
  double distance(Flat p, int& side) const {
    if (bulge == 0.0) {
      const Flat d = b - a;
      const double len2 = d.x * d.x + d.y * d.y;
      const double t = len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0, 1.0) : 0.0;
      side = crossOf(d, p - a) >= 0 ? 1 : -1;
      return norm(p - (a + t * d));
    }
    // Left of a counter-clockwise arc is toward its centre.
    const double fromCentre = norm(p - centre());
    const bool inside = fromCentre < radius();
    side = (bulge > 0) == inside ? 1 : -1;
    return std::fabs(fromCentre - radius());
  }
};

std::vector<Segment> segmentsOf(const db::Groups& g, bool closed) {
  std::vector<Flat> v;
  std::vector<double> bulges;
  for (const db::Group& x : g) {
    if (x.code == 10) {
      const Point3 p = *x.point();
      v.push_back({p.x, p.y});
      bulges.push_back(0.0);
    } else if (x.code == 42 && !bulges.empty()) {
      bulges.back() = x.real();
    }
  }
  std::vector<Segment> out;
  for (size_t i = 0; i + 1 < v.size() || (closed && i < v.size() && v.size() > 1); ++i)
    out.push_back({v[i], v[(i + 1) % v.size()], bulges[i]});
  return out;
}

Point3 groupPoint(const db::Groups& g, int code) {
  for (const db::Group& x : g)
    if (x.code == code && x.point()) return *x.point();
  return {};
}
double groupReal(const db::Groups& g, int code, double fallback = 0.0) {
  for (const db::Group& x : g)
    if (x.code == code) return x.real();
  return fallback;
}
void setGroup(db::Groups& g, int code, db::Value value) {
  for (db::Group& x : g)
    if (x.code == code) {
      x.value = std::move(value);
      return;
    }
}

// The groups of a line offset toward the side point (WCS); the distance or, through, the point's own.
std::optional<db::Groups> offsetLine(db::Groups g, const Point3& side, std::optional<double> dist) {
  const Point3 a = groupPoint(g, 10), b = groupPoint(g, 11);
  const Flat from{a.x, a.y}, to{b.x, b.y};
  if (norm(to - from) == 0.0) return std::nullopt;
  const Flat n = unitOf(leftOf(to - from));
  const double across = (side.x - a.x) * n.x + (side.y - a.y) * n.y;
  const double d = dist ? *dist : std::fabs(across);
  if (d == 0.0) return std::nullopt;
  const double sign = across >= 0 ? 1.0 : -1.0;
  const Point3 by{sign * d * n.x, sign * d * n.y, 0.0};
  setGroup(g, 10, a + by);
  setGroup(g, 11, b + by);
  return g;
}

// A circle or arc: the same centre, the radius larger toward a point outside, smaller inside.
std::optional<db::Groups> offsetCircle(db::Groups g, Flat p, std::optional<double> dist) {
  const Point3 c = groupPoint(g, 10);
  const double r = groupReal(g, 40), from = norm(p - Flat{c.x, c.y});
  const double d = dist ? *dist : std::fabs(from - r);
  const double r2 = from > r ? r + d : r - d;
  if (r2 <= 0.0 || d == 0.0) return std::nullopt;
  setGroup(g, 40, r2);
  return g;
}

// A light polyline: each vertex moves to where the offsets of the paths into and out of it
// meet; arcs keep their bulge (a concentric arc has the same included angle).
// d is the distance to the left of the path (negative: to its right).
std::optional<db::Groups> offsetLightPolylineBy(db::Groups g, double d) {
  const bool closed = (int(groupReal(g, 70)) & 1) != 0;
  std::vector<Segment> segs = segmentsOf(g, closed);
  if (segs.empty() || d == 0.0) return std::nullopt;
  const size_t count = segs.size() + (closed ? 0 : 1);
  std::vector<Flat> moved(count);
  for (size_t i = 0; i < count; ++i) {
    const Segment* in = closed || i > 0 ? &segs[(i + segs.size() - 1) % segs.size()] : nullptr;
    const Segment* out = closed || i < segs.size() ? &segs[i % segs.size()] : nullptr;
    const Flat vertex = out ? out->a : in->b;
    const Flat nIn = in ? leftOf(in->endDirection()) : leftOf(out->startDirection());
    const Flat nOut = out ? leftOf(out->startDirection()) : nIn;
    const double join = 1.0 + nIn.x * nOut.x + nIn.y * nOut.y;
    if (join < 1e-9) return std::nullopt;  // the path turns back on itself
    moved[i] = vertex + (d / join) * (nIn + nOut);
  }
  // An offset that turns a segment back or shrinks it to nothing has no parallel path.
  for (size_t i = 0; i < segs.size(); ++i) {
    const Flat before = segs[i].b - segs[i].a, after = moved[(i + 1) % count] - moved[i];
    if (before.x * after.x + before.y * after.y <= 1e-12) return std::nullopt;
  }
  size_t k = 0;
  for (db::Group& x : g)
    if (x.code == 10 && k < moved.size()) {
      x.value = Point3{moved[k].x, moved[k].y, 0.0};
      ++k;
    }
  return g;
}

std::optional<db::Groups> offsetLightPolyline(db::Groups g, Flat p, std::optional<double> dist) {
  const bool closed = (int(groupReal(g, 70)) & 1) != 0;
  std::vector<Segment> segs = segmentsOf(g, closed);
  if (segs.empty()) return std::nullopt;
  // The side and distance of the segment nearest the point.
  int side = 1;
  double nearest = 1e300;
  for (const Segment& s : segs) {
    int sd = 1;
    const double d = s.distance(p, sd);
    if (d < nearest) nearest = d, side = sd;
  }
  return offsetLightPolylineBy(std::move(g), side * (dist ? *dist : nearest));
}

// Of a path's two normals, the one toward larger x (larger y when it is upright): where a
// positive distance goes when no side is smaller.
bool leftIsLarger(Flat direction) {
  const Flat n = leftOf(direction);
  return n.x > 1e-12 || (std::fabs(n.x) <= 1e-12 && n.y > 0);
}

// Twice the signed area that the vertices enclose (positive counter-clockwise).
double twiceArea(const db::Groups& g) {
  std::vector<Flat> v;
  for (const db::Group& x : g)
    if (x.code == 10 && x.point()) v.push_back({x.point()->x, x.point()->y});
  double sum = 0;
  for (size_t i = 0; i < v.size(); ++i) sum += crossOf(v[i], v[(i + 1) % v.size()]);
  return sum;
}

}  // namespace

// The offset groups of the entity toward the side point (WCS) at the distance, or at the
// point's own distance when through; nothing for an entity that cannot be offset so.
std::optional<db::Groups> offsetGroups(const db::Groups& data, const Point3& sideWorld, std::optional<double> dist) {
  std::wstring type;
  for (const db::Group& x : data)
    if (x.code == 0 && x.str()) type = *x.str();
  db::Groups g = copyableGroups(data);
  if (type == L"LINE") return offsetLine(std::move(g), sideWorld, dist);
  Point3 normal{0, 0, 1};
  for (const db::Group& x : g)
    if (x.code == 210 && x.point()) normal = *x.point();
  const Point3 local = db::wcsToOcs(sideWorld, normal);
  const Flat p{local.x, local.y};
  if (type == L"CIRCLE" || type == L"ARC") return offsetCircle(std::move(g), p, dist);
  if (type == L"LWPOLYLINE") return offsetLightPolyline(std::move(g), p, dist);
  return std::nullopt;
}

namespace {

std::optional<db::Groups> offsetBy(const db::Groups& data, double distance) {
  std::wstring type;
  for (const db::Group& x : data)
    if (x.code == 0 && x.str()) type = *x.str();
  db::Groups g = copyableGroups(data);
  if (type == L"CIRCLE" || type == L"ARC") {
    const double r = groupReal(g, 40) + distance;
    if (r <= 0.0) return std::nullopt;
    setGroup(g, 40, r);
    return g;
  }
  if (type == L"LINE") {
    const Point3 a = groupPoint(g, 10), b = groupPoint(g, 11);
    const Flat d{b.x - a.x, b.y - a.y};
    if (norm(d) == 0.0) return std::nullopt;
    const Flat n = (leftIsLarger(d) ? 1.0 : -1.0) * unitOf(leftOf(d));
    const Point3 by{distance * n.x, distance * n.y, 0.0};
    setGroup(g, 10, a + by);
    setGroup(g, 11, b + by);
    return g;
  }
  // Outward (larger) is right of a counter-clockwise path and left of a clockwise one; a
  // straight path takes a line's rule from its first segment.
  const double area = twiceArea(g);
  double left = area > 1e-12 ? -distance : area < -1e-12 ? distance : 0.0;
  if (left == 0.0) {
    std::vector<Segment> segs = segmentsOf(g, false);
    if (segs.empty()) return std::nullopt;
    left = leftIsLarger(segs[0].b - segs[0].a) ? distance : -distance;
  }
  return offsetLightPolylineBy(std::move(g), left);
}

}  // namespace

std::optional<db::Groups> offsetByDistance(const db::Groups& data, double distance, std::string* error) {
  auto refuse = [&](const char* why) -> std::optional<db::Groups> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (distance == 0.0) return refuse("the offset distance cannot be zero");
  std::wstring type;
  for (const db::Group& x : data)
    if (x.code == 0 && x.str()) type = *x.str();
  if (type != L"CIRCLE" && type != L"ARC" && type != L"LINE" && type != L"LWPOLYLINE")
    return refuse("only lines, arcs, circles and light polylines can be offset");
  std::optional<db::Groups> g = offsetBy(data, distance);
  if (!g) return refuse("the offset curve would vanish or turn back on itself at that distance");
  return g;
}

}  // namespace zyn::editor
