// Point services of the host: angle, distance, polar point and line intersection.
#include <cmath>
#include <numbers>

#include "acutads.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Vec3 {
  double x, y, z;
};

Vec3 load(const ads_point p) { return {p[X], p[Y], p[Z]}; }
Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double maxAbs(Vec3 a) { return std::fmax(std::fabs(a.x), std::fmax(std::fabs(a.y), std::fabs(a.z))); }

// Relative tolerance of the intersection: the sine of the smallest angle between two lines
// that still counts as a crossing, and the slack of the on-segment test in parameter units.
// Far above rounding noise of doubles, far below anything a drawing tells apart.
constexpr double kParallelSine = 1e-10;
constexpr double kParamSlack = 1e-10;

}  // namespace

// The angle of the direction pt1 -> pt2 projected on the XY plane, in [0, 2*pi).
ads_real acutAngle(const ads_point pt1, const ads_point pt2) {
  double a = std::atan2(pt2[Y] - pt1[Y], pt2[X] - pt1[X]);
  if (a < 0.0) a += kTwoPi;
  // A tiny negative angle rounds up to 2*pi itself, which is outside the range.
  if (a >= kTwoPi) a -= kTwoPi;
  return a + 0.0;  // no negative zero
}

// The distance in space, z included. The plain square root of the sum is correctly rounded
// for drawing coordinates, where the three-argument hypot of the C library is not: (1 1) to
// (3 4) must give sqrt(13) to the last digit.
ads_real acutDistance(const ads_point pt1, const ads_point pt2) {
  double dx = pt2[X] - pt1[X], dy = pt2[Y] - pt1[Y], dz = pt2[Z] - pt1[Z];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The point at dist from pt along angle in the XY plane; z is kept. result may be pt itself.
void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result) {
  const double x = pt[X] + dist * std::cos(angle);
  const double y = pt[Y] + dist * std::sin(angle);
  const double z = pt[Z];
  result[X] = x;
  result[Y] = y;
  result[Z] = z;
}

// Lines in space, as the host's inters takes them: they meet only when they lie in one plane
// and are not parallel (collinear lines count as parallel). result may alias any argument.
int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2, const ads_point to2,
               int teston, ads_point result) {
  const Vec3 p1 = load(from1), p3 = load(from2);
  const Vec3 d1 = sub(load(to1), p1), d2 = sub(load(to2), p3);
  const Vec3 n = cross(d1, d2);
  const double nn = dot(n, n);
  const double len1 = std::sqrt(dot(d1, d1)), len2 = std::sqrt(dot(d2, d2));
  if (len1 == 0.0 || len2 == 0.0 || !std::isfinite(nn)) return RTNONE;
  if (std::sqrt(nn) <= kParallelSine * len1 * len2) return RTNONE;

  const Vec3 w = sub(p3, p1);
  // Skew lines: their distance |w.n|/|n| must be negligible against the size of the figure.
  const double scale = std::fmax(1.0, std::fmax(std::fmax(maxAbs(p1), maxAbs(p3)), std::fmax(len1, len2)));
  if (std::fabs(dot(w, n)) / std::sqrt(nn) > 1e-9 * scale) return RTNONE;

  const double s = dot(cross(w, d2), n) / nn;  // parameter along line 1
  const double t = dot(cross(w, d1), n) / nn;  // parameter along line 2
  if (teston != 0) {
    const bool onFirst = s >= -kParamSlack && s <= 1.0 + kParamSlack;
    const bool onSecond = t >= -kParamSlack && t <= 1.0 + kParamSlack;
    if (!onFirst || !onSecond) return RTNONE;
  }
  result[X] = p1.x + s * d1.x;
  result[Y] = p1.y + s * d1.y;
  result[Z] = p1.z + s * d1.z;
  return RTNORM;
}
