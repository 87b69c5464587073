// Sampling of ellipses and splines, fine enough that the polygon looks like the curve.
#include "io/smooth_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "db/vector3.h"

namespace zyn::io {

using db::Point3;

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kStepsPerTurn = 128;
constexpr int kStepsPerSpan = 16;  // points between two knots of a spline, or two fit points
}  // namespace

std::vector<Point3> ellipsePoints(const Point3& centre, const Point3& major, const Point3& normal, double ratio,
                                  double start, double end) {
  const Point3 minor = ratio * cross(db::unitOr(normal, {0, 0, 1}), major);
  double sweep = end - start;
  if (sweep <= 0) sweep += kTwoPi * std::ceil(-sweep / kTwoPi + 1e-12);
  if (sweep <= 1e-12 || sweep > kTwoPi) sweep = kTwoPi;
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / kTwoPi * kStepsPerTurn)));
  std::vector<Point3> out;
  for (int i = 0; i <= steps; ++i) {
    const double t = start + sweep * i / steps;
    out.push_back(centre + std::cos(t) * major + std::sin(t) * minor);
  }
  return out;
}

namespace {

// de Boor's algorithm on homogeneous points (x w, y w, z w, w).
struct Homogeneous {
  double x, y, z, w;
};

Point3 deBoor(int degree, const std::vector<double>& knots, const std::vector<Homogeneous>& p, double u) {
  const int n = static_cast<int>(p.size());
  int span = degree;
  while (span < n - 1 && u >= knots[span + 1]) ++span;
  std::vector<Homogeneous> d(p.begin() + (span - degree), p.begin() + span + 1);
  for (int r = 1; r <= degree; ++r) {
    for (int j = degree; j >= r; --j) {
      const int i = span - degree + j;
      const double den = knots[i + degree + 1 - r] - knots[i];
      const double a = den > 0 ? (u - knots[i]) / den : 0;
      d[j] = {(1 - a) * d[j - 1].x + a * d[j].x, (1 - a) * d[j - 1].y + a * d[j].y,
              (1 - a) * d[j - 1].z + a * d[j].z, (1 - a) * d[j - 1].w + a * d[j].w};
    }
  }
  const Homogeneous& h = d[degree];
  return {h.x / h.w, h.y / h.w, h.z / h.w};
}

}  // namespace

bool nurbsPoints(int degree, const std::vector<double>& knots, const std::vector<Point3>& control,
                 const std::vector<double>& weights, std::vector<Point3>& out) {
  const size_t n = control.size();
  if (degree < 1 || n < static_cast<size_t>(degree) + 1 || knots.size() != n + degree + 1) return false;
  if (!weights.empty() && weights.size() != n) return false;
  for (size_t i = 1; i < knots.size(); ++i)
    if (knots[i] < knots[i - 1]) return false;
  std::vector<Homogeneous> p;
  for (size_t i = 0; i < n; ++i) {
    const double w = weights.empty() ? 1.0 : weights[i];
    if (!(w > 0)) return false;
    p.push_back({control[i].x * w, control[i].y * w, control[i].z * w, w});
  }
  const double u0 = knots[degree], u1 = knots[n];
  if (!(u1 > u0)) return false;
  // Each span between distinct knots gets its points, and the knots themselves are on it.
  for (size_t k = degree; k < n; ++k) {
    const double a = knots[k], b = knots[k + 1];
    if (b <= a) continue;
    for (int i = 0; i < kStepsPerSpan; ++i) out.push_back(deBoor(degree, knots, p, a + (b - a) * i / kStepsPerSpan));
  }
  // The end itself: the last span's right end, taken from the left.
  out.push_back(deBoor(degree, knots, p, u1 - (u1 - u0) * 1e-12));
  return true;
}

std::vector<Point3> fitPointCurve(const std::vector<Point3>& fit, bool closed) {
  const size_t n = fit.size();
  if (n < 3) return fit;
  auto at = [&](long i) -> const Point3& {
    if (closed) return fit[static_cast<size_t>((i % long(n) + long(n)) % long(n))];
    return fit[static_cast<size_t>(std::clamp(i, 0L, long(n) - 1))];
  };
  std::vector<Point3> out;
  const long spans = closed ? long(n) : long(n) - 1;
  for (long s = 0; s < spans; ++s) {
    const Point3 &p0 = at(s - 1), &p1 = at(s), &p2 = at(s + 1), &p3 = at(s + 2);
    for (int i = 0; i < kStepsPerSpan; ++i) {
      const double t = double(i) / kStepsPerSpan, t2 = t * t, t3 = t2 * t;
      // Catmull-Rom: passes through p1 at t = 0 and p2 at t = 1, tangents from the neighbours.
      out.push_back(0.5 * ((2 * t3 - 3 * t2 + 1) * 2.0 * p1 + (t3 - 2 * t2 + t) * (p2 - p0) +
                           (-2 * t3 + 3 * t2) * 2.0 * p2 + (t3 - t2) * (p3 - p1)));
    }
  }
  out.push_back(closed ? fit[0] : fit[n - 1]);
  return out;
}

}  // namespace zyn::io
