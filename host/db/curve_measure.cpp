// Lengths and areas by adaptive Gauss-Legendre quadrature where no closed form exists; nearest
// points by sampling each piece and refining every local minimum with safeguarded Newton steps.
#include "db/curve_measure.h"

#include <algorithm>
#include <cmath>

#include "db/angles.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                0.2369268850561891};
constexpr int kMaxDepth = 12;
constexpr double kRelative = 1e-13;  // the quadrature's tolerance, relative to the whole

template <class F>
auto gauss(const F& f, double a, double b) {
  const double h = (b - a) / 2, m = (a + b) / 2;
  auto sum = kWeights[0] * f(m);
  for (int i = 1; i < 5; ++i) sum = sum + kWeights[i] * f(m + h * kNodes[i]);
  return h * sum;
}

double magnitude(double x) { return std::fabs(x); }
double magnitude(const Point3& p) { return length(p); }

// The integral of f over [a, b], halving each part where the rule and its halves differ by more
// than tol.
template <class F>
auto adaptive(const F& f, double a, double b, double tol, int depth = 0) -> decltype(gauss(f, a, b)) {
  const auto whole = gauss(f, a, b);
  const double m = (a + b) / 2;
  const auto halves = gauss(f, a, m) + gauss(f, m, b);
  if (depth >= kMaxDepth || !(magnitude(halves - whole) > tol)) return halves;  // NaN stops too
  return adaptive(f, a, m, tol, depth + 1) + adaptive(f, m, b, tol, depth + 1);
}

// Panels to start the quadrature with: a sixteenth of a turn of a conic, a quarter of a span.
int panelsOf(const PathPiece& piece) {
  if (piece.shape != PathPiece::Shape::Conic) return 4;
  return std::max(1, int(std::ceil(std::fabs(piece.sweep) / (kTwoPi / 16))));
}

// The integral over [a, b] of the piece, from its panels, to within kRelative of the larger of
// its rough value and `least` (the size of what the integral measures, so that round-off in an
// integral that comes out near zero is not chased).
template <class F>
auto integrate(const PathPiece& piece, const F& f, double a, double b, double least) -> decltype(gauss(f, a, b)) {
  const int panels = panelsOf(piece);
  decltype(gauss(f, a, b)) rough{};
  for (int i = 0; i < panels; ++i) rough = rough + gauss(f, a + (b - a) * i / panels, a + (b - a) * (i + 1) / panels);
  const double tol = kRelative * std::max(least, magnitude(rough)) / panels;
  decltype(gauss(f, a, b)) sum{};
  for (int i = 0; i < panels; ++i)
    sum = sum + adaptive(f, a + (b - a) * i / panels, a + (b - a) * (i + 1) / panels, tol);
  return sum;
}

// A length below which a piece's size is lost in the round-off of its coordinates, generously.
double roundOff(const PathPiece& piece) {
  return 1e-6 * std::max(length(piece.point(piece.from)), length(piece.point(piece.to)));
}

Point3 firstDerivative(const PathPiece& piece, double p) {
  Point3 d[3];
  piece.derivatives(p, d);
  return d[1];
}

double lengthBetween(const PathPiece& piece, double a, double b) {
  if (b <= a || piece.to <= piece.from) return 0;
  const double fraction = (b - a) / (piece.to - piece.from);
  if (piece.shape == PathPiece::Shape::Straight) return length(piece.b - piece.a) * fraction;
  if (piece.circular()) return length(piece.u) * std::fabs(piece.sweep) * fraction;
  const auto speed = [&](double p) { return length(firstDerivative(piece, p)); };
  return integrate(piece, speed, a, b, std::max(length(piece.point(b) - piece.point(a)), roundOff(piece)));
}

double pieceLength(const PathPiece& piece) { return lengthBetween(piece, piece.from, piece.to); }

// The parameter of the piece a distance along it from its start (0 <= distance <= its length).
double paramAlong(const PathPiece& piece, double distance, double total) {
  if (total <= 0) return piece.from;
  const double range = piece.to - piece.from;
  if (piece.shape == PathPiece::Shape::Straight || piece.circular())
    return piece.from + range * std::clamp(distance / total, 0.0, 1.0);
  double lo = piece.from, hi = piece.to, p = piece.from + range * distance / total;
  for (int i = 0; i < 60; ++i) {
    const double f = lengthBetween(piece, piece.from, p) - distance;
    if (std::fabs(f) <= 1e-13 * std::max(1.0, total)) break;
    (f < 0 ? lo : hi) = p;
    const double speed = length(firstDerivative(piece, p));
    double next = speed > 0 ? p - f / speed : (lo + hi) / 2;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    p = next;
  }
  return p;
}

// The part of a vector that lies in the plane normal to the unit direction n (n null: all of it).
Point3 flat(const Point3& v, const Point3& n) { return v - dot(v, n) * n; }

struct Target {
  Point3 p;
  Point3 n;  // unit, or null
  double squared(const Point3& q) const {
    const Point3 d = flat(q - p, n);
    return dot(d, d);
  }
};

NearestPoint nearestOnStraight(const PathPiece& piece, const Target& target, bool unbounded) {
  const Point3 d = flat(piece.b - piece.a, target.n);
  const double dd = dot(d, d);
  double s = dd > 0 ? dot(flat(target.p - piece.a, target.n), d) / dd : 0;
  if (!unbounded) s = std::clamp(s, 0.0, 1.0);
  return {piece.from + s * (piece.to - piece.from), piece.a + s * (piece.b - piece.a)};
}

// Newton steps on the derivative of the squared distance, kept inside [lo, hi].
double refine(const PathPiece& piece, const Target& target, double p, double lo, double hi) {
  for (int i = 0; i < 60; ++i) {
    Point3 d[3];
    piece.derivatives(p, d);
    const Point3 off = flat(d[0] - target.p, target.n), d1 = flat(d[1], target.n), d2 = flat(d[2], target.n);
    const double g = dot(off, d1), slope = dot(d1, d1) + dot(off, d2);
    if (g == 0) break;
    (g > 0 ? hi : lo) = p;
    double next = slope > 0 ? p - g / slope : (g > 0 ? (lo + p) / 2 : (p + hi) / 2);
    if (!(next >= lo && next <= hi)) next = (lo + hi) / 2;
    if (std::fabs(next - p) <= 1e-15 * std::max(1.0, std::fabs(p))) {
      p = next;
      break;
    }
    p = next;
  }
  return p;
}

NearestPoint nearestOnCurved(const PathPiece& piece, const Target& target) {
  const int samples = piece.shape == PathPiece::Shape::Conic ? 8 * panelsOf(piece) : 32;
  std::vector<double> at(size_t(samples) + 1), dist(size_t(samples) + 1);
  for (int i = 0; i <= samples; ++i) {
    at[size_t(i)] = piece.from + (piece.to - piece.from) * i / samples;
    dist[size_t(i)] = target.squared(piece.point(at[size_t(i)]));
  }
  NearestPoint best{piece.from, piece.point(piece.from)};
  double bestDistance = dist[0];
  for (int i = 0; i <= samples; ++i) {
    const size_t k = size_t(i);
    const bool lowest = (i == 0 || dist[k] <= dist[k - 1]) && (i == samples || dist[k] <= dist[k + 1]);
    if (!lowest) continue;
    const double lo = at[size_t(std::max(0, i - 1))], hi = at[size_t(std::min(samples, i + 1))];
    const double p = refine(piece, target, at[k], lo, hi);
    const Point3 q = piece.point(p);
    if (target.squared(q) < bestDistance) best = {p, q}, bestDistance = target.squared(q);
  }
  return best;
}

// An arc or elliptic arc as its whole turn, its parameter running on at the same rate.
PathPiece wholeTurn(PathPiece piece) {
  if (piece.sweep == 0) return piece;
  piece.to = piece.from + (piece.to - piece.from) * kTwoPi / std::fabs(piece.sweep);
  piece.sweep = piece.sweep < 0 ? -kTwoPi : kTwoPi;
  return piece;
}

}  // namespace

double distanceAtParam(const CurvePath& path, double param) {
  const int k = path.pieceAt(param);
  if (k < 0) return param < path.startParam() ? 0 : pathLength(path);
  double sum = 0;
  for (int i = 0; i < k; ++i) sum += pieceLength(path.pieces[size_t(i)]);
  const PathPiece& piece = path.pieces[size_t(k)];
  return sum + lengthBetween(piece, piece.from, std::clamp(param, piece.from, piece.to));
}

double pathLength(const CurvePath& path) {
  double sum = 0;
  for (const PathPiece& piece : path.pieces) sum += pieceLength(piece);
  return sum;
}

std::optional<double> paramAtDistance(const CurvePath& path, double distance) {
  const double total = pathLength(path);
  const double slack = 1e-10 * std::max(1.0, total);
  if (distance < -slack || distance > total + slack) return std::nullopt;
  double left = std::clamp(distance, 0.0, total);
  for (size_t i = 0; i < path.pieces.size(); ++i) {
    const double len = pieceLength(path.pieces[i]);
    if (left <= len || i + 1 == path.pieces.size()) return paramAlong(path.pieces[i], std::min(left, len), len);
    left -= len;
  }
  return std::nullopt;
}

NearestPoint nearestPoint(const CurvePath& path, const Point3& p, bool extend, const Point3* direction) {
  const Target target{p, direction ? unit(*direction) : Point3{}};
  const bool extendable = extend && !path.closed && (path.kind == PathKind::Line || path.kind == PathKind::Arc ||
                                                     path.kind == PathKind::Ellipse);
  NearestPoint best;
  double bestDistance = -1;
  for (const PathPiece& piece : path.pieces) {
    NearestPoint near;
    if (piece.shape == PathPiece::Shape::Straight) near = nearestOnStraight(piece, target, extendable);
    else near = nearestOnCurved(extendable ? wholeTurn(piece) : piece, target);
    const double d = target.squared(near.point);
    if (bestDistance < 0 || d < bestDistance) best = near, bestDistance = d;
  }
  return best;
}

double pathArea(const CurvePath& path) {
  const Point3 origin = path.pieces.front().point(path.startParam());
  Point3 twice;  // the integral of (C - origin) x dC, twice the vector area
  for (const PathPiece& piece : path.pieces) {
    switch (piece.shape) {
      case PathPiece::Shape::Straight:
        twice = twice + cross(piece.a - origin, piece.b - piece.a);
        break;
      case PathPiece::Shape::Conic:
        // (centre - origin) x (end - start) plus the sweep times u x v.
        twice = twice + cross(piece.centre - origin, piece.point(piece.to) - piece.point(piece.from)) +
                piece.sweep * cross(piece.u, piece.v);
        break;
      default: {
        const auto f = [&](double q) {
          Point3 d[3];
          piece.derivatives(q, d);
          return cross(d[0] - origin, d[1]);
        };
        const double size = pieceLength(piece) + length(piece.point(piece.from) - origin) + roundOff(piece);
        twice = twice + integrate(piece, f, piece.from, piece.to, size * size);
      }
    }
  }
  return length(twice) / 2;
}

}  // namespace zyn::db
