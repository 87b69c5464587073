// Reading the boundary paths of a HATCH group by group: each path starts at its group 92.
#include "io/hatch_boundary.h"

#include <cmath>
#include <numbers>

#include "db/vector3.h"
#include "io/smooth_curves.h"

namespace zyn::io {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kArcSteps = 64;  // points of a full circle of an arc edge or bulge

// Groups read in order; the angles of a hatch's edges are degrees, as in the file.
struct Reader {
  const db::Groups& g;
  size_t i = 0;
  bool ok = true;

  bool at(int code) const { return i < g.size() && g[i].code == code; }
  const db::Group* take(int code) {
    if (!at(code)) {
      ok = false;
      return nullptr;
    }
    return &g[i++];
  }
  double real(int code) {
    const db::Group* x = take(code);
    return x ? x->real() : 0;
  }
  long integer(int code) {
    const db::Group* x = take(code);
    return x ? static_cast<long>(x->integer()) : 0;
  }
  db::Point3 point(int code) {
    const db::Group* x = take(code);
    return x && x->point() ? *x->point() : db::Point3{};
  }
  double optionalReal(int code, double fallback) { return at(code) ? g[i++].real() : fallback; }
};

void addPoint(Ring& ring, const db::Point3& p) {
  if (!ring.empty() && std::fabs(ring.back().x - p.x) < 1e-12 && std::fabs(ring.back().y - p.y) < 1e-12) return;
  ring.push_back({p.x, p.y});
}

// Points of the arc from a to b of the bulge, a included, b not.
void addBulge(Ring& ring, const db::Point3& a, const db::Point3& b, double bulge) {
  addPoint(ring, a);
  if (bulge == 0) return;
  const double sweep = 4 * std::atan(bulge), dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
  if (chord == 0) return;
  const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
  const double toCentre = radius * std::cos(sweep / 2) * (sweep > 0 ? 1 : -1);
  const double cx = (a.x + b.x) / 2 - dy / chord * toCentre, cy = (a.y + b.y) / 2 + dx / chord * toCentre;
  const double start = std::atan2(a.y - cy, a.x - cx);
  const int steps = std::max(2, int(std::ceil(std::fabs(sweep) / (2 * std::numbers::pi) * kArcSteps)));
  for (int k = 1; k < steps; ++k) {
    const double t = start + sweep * k / steps;
    ring.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t)});
  }
}

void polylinePath(Reader& r, Ring& ring) {
  const bool hasBulge = r.integer(72) != 0;
  r.integer(73);  // closed: a hatch path always is
  const long count = r.integer(93);
  std::vector<std::pair<db::Point3, double>> v;
  for (long k = 0; k < count && r.ok; ++k) {
    db::Point3 p = r.point(10);
    double bulge = hasBulge ? r.optionalReal(42, 0) : 0;
    v.push_back({p, bulge});
  }
  for (size_t k = 0; k < v.size(); ++k) addBulge(ring, v[k].first, v[(k + 1) % v.size()].first, v[k].second);
}

void splineEdge(Reader& r, Ring& ring) {
  const int degree = int(r.integer(94));
  const bool rational = r.integer(73) != 0;
  r.integer(74);  // periodic
  const long knotCount = r.integer(95), controlCount = r.integer(96);
  std::vector<double> knots;
  std::vector<db::Point3> control, fit;
  std::vector<double> weights;
  for (long k = 0; k < knotCount && r.ok; ++k) knots.push_back(r.real(40));
  for (long k = 0; k < controlCount && r.ok; ++k) {
    control.push_back(r.point(10));
    if (rational || r.at(42)) weights.push_back(r.optionalReal(42, 1));
  }
  if (r.at(97)) {
    const long fitCount = r.integer(97);
    for (long k = 0; k < fitCount && r.ok; ++k) fit.push_back(r.point(11));
    if (r.at(12)) r.point(12), r.point(13);
  }
  std::vector<db::Point3> points;
  if (!nurbsPoints(degree, knots, control, weights, points)) points = fitPointCurve(fit, false);
  for (const db::Point3& p : points) addPoint(ring, p);
}

void edge(Reader& r, Ring& ring) {
  const long type = r.integer(72);
  if (type == 1) {
    addPoint(ring, r.point(10));
    addPoint(ring, r.point(11));
  } else if (type == 2 || type == 3) {
    const db::Point3 centre = r.point(10);
    db::Point3 major{1, 0, 0};
    double ratio = 1;
    if (type == 2) major = {r.real(40), 0, 0};
    else major = r.point(11), ratio = r.real(40);
    double start = r.real(50) * kDegree, end = r.real(51) * kDegree;
    const bool ccw = r.integer(73) != 0;
    // A clockwise edge measures its angles clockwise, in the mirrored system.
    for (const db::Point3& p : ellipsePoints(centre, major, {0, 0, ccw ? 1.0 : -1.0}, ratio, start, end)) addPoint(ring, p);
  } else if (type == 4) {
    splineEdge(r, ring);
  } else {
    r.ok = false;
  }
}

}  // namespace

HatchBoundary hatchBoundary(const db::Object& hatch, std::vector<std::string>& problems) {
  HatchBoundary out;
  Reader r{hatch.body()};
  while (r.i < r.g.size() && r.g[r.i].code != 91) ++r.i;
  if (!r.at(91)) return out;
  const long paths = r.integer(91);
  for (long k = 0; k < paths; ++k) {
    r.ok = true;
    while (r.i < r.g.size() && r.g[r.i].code != 92 && r.g[r.i].code != 75) ++r.i;
    if (!r.at(92)) break;
    const int flags = int(r.integer(92));
    Ring ring;
    if (flags & 2) {
      polylinePath(r, ring);
    } else {
      const long edges = r.integer(93);
      for (long e = 0; e < edges && r.ok; ++e) edge(r, ring);
    }
    if (!r.ok || ring.size() < 3) {
      problems.push_back("a boundary path of a hatch cannot be read; the hatch is drawn without it");
      continue;
    }
    out.rings.push_back(std::move(ring));
    out.flags.push_back(flags);
  }
  return out;
}

}  // namespace zyn::io
