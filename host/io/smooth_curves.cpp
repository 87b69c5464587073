// Sampling of ellipses and splines, fine enough that the polygon looks like the curve.
#include "io/smooth_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "db/spline_curve.h"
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

bool nurbsPoints(int degree, const std::vector<double>& knots, const std::vector<Point3>& control,
                 const std::vector<double>& weights, std::vector<Point3>& out) {
  const db::Nurbs spline{degree, knots, control, weights};
  if (!db::isValidNurbs(spline)) return false;
  // Each span between distinct knots gets its points, and the knots themselves are on it; the
  // last span gives the curve's end.
  const size_t n = control.size();
  for (size_t k = size_t(degree); k < n; ++k) {
    const double a = knots[k], b = knots[k + 1];
    if (b <= a) continue;
    for (int i = 0; i < kStepsPerSpan; ++i) out.push_back(db::nurbsPoint(spline, a + (b - a) * i / kStepsPerSpan));
  }
  out.push_back(db::nurbsPoint(spline, spline.last()));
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
    Point3 c[4];
    db::catmullRomSpan(at(s - 1), at(s), at(s + 1), at(s + 2), c);
    for (int i = 0; i < kStepsPerSpan; ++i) {
      const double t = double(i) / kStepsPerSpan;
      out.push_back(c[0] + t * (c[1] + t * (c[2] + t * c[3])));
    }
  }
  out.push_back(closed ? fit[0] : fit[n - 1]);
  return out;
}

}  // namespace zyn::io
