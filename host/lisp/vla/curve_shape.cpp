#include "lisp/vla/curve_shape.h"

#include <algorithm>
#include <cmath>

namespace zyn::lisp::vla {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

Vec3 minus(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

double distance(const Vec3& a, const Vec3& b) { return std::sqrt(dot(minus(a, b), minus(a, b))); }

double Piece::length() const { return arc ? radius * std::fabs(sweep) : distance(start, end); }

Vec3 Piece::at(double t) const {
  if (t <= 0) return start;
  if (t >= 1 && !arc) return end;
  if (!arc) return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, start.z + (end.z - start.z) * t};
  double a = angle0 + sweep * t;
  return {center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z};
}

Vec3 Piece::deriv(double t) const {
  if (!arc) return minus(end, start);
  double a = angle0 + sweep * t;
  return {-radius * std::sin(a) * sweep, radius * std::cos(a) * sweep, 0};
}

double Piece::closestT(const Vec3& p) const {
  if (!arc) {
    Vec3 d = minus(end, start);
    double dd = dot(d, d);
    return dd == 0 ? 0 : std::clamp(dot(minus(p, start), d) / dd, 0.0, 1.0);
  }
  if (p.x == center.x && p.y == center.y) return 0;
  // The angle of p measured from the start in the arc's direction, in [0, 2 pi).
  double a = std::atan2(p.y - center.y, p.x - center.x);
  double along = std::fmod((a - angle0) * (sweep < 0 ? -1 : 1), kTwoPi);
  if (along < 0) along += kTwoPi;
  double span = std::fabs(sweep);
  if (along <= span) return along / span;
  return distance(p, at(0)) <= distance(p, at(1)) ? 0 : 1;
}

double CurveShape::startParam() const { return paramOf(0, 0); }
double CurveShape::endParam() const { return paramOf(pieces.size() - 1, 1); }

double CurveShape::paramScale(size_t piece) const {
  switch (kind) {
    case CurveKind::Line: return pieces[piece].length();
    case CurveKind::Arc:
    case CurveKind::Circle: return pieces[piece].sweep;
    case CurveKind::Polyline: break;
  }
  return 1;
}

double CurveShape::paramOf(size_t piece, double t) const {
  switch (kind) {
    case CurveKind::Line: return t * pieces[0].length();
    case CurveKind::Arc:
    case CurveKind::Circle: return pieces[0].angle0 + t * pieces[0].sweep;
    case CurveKind::Polyline: break;
  }
  return double(piece) + t;
}

std::optional<std::pair<size_t, double>> CurveShape::locate(double param) const {
  constexpr double kSlack = 1e-10;
  double from = startParam(), to = endParam();
  if (param < from - kSlack || param > to + kSlack) return std::nullopt;
  param = std::clamp(param, from, to);
  if (kind != CurveKind::Polyline) {
    double span = to - from;
    return std::pair<size_t, double>{0, span == 0 ? 0 : (param - from) / span};
  }
  size_t piece = std::min(size_t(param), pieces.size() - 1);
  return std::pair<size_t, double>{piece, param - double(piece)};
}

double CurveShape::distAt(size_t piece, double t) const {
  double d = 0;
  for (size_t i = 0; i < piece; ++i) d += pieces[i].length();
  return d + pieces[piece].length() * t;
}

double CurveShape::length() const { return distAt(pieces.size() - 1, 1); }

std::optional<std::pair<size_t, double>> CurveShape::atDistance(double dist) const {
  constexpr double kSlack = 1e-10;
  if (dist < -kSlack || dist > length() + kSlack) return std::nullopt;
  for (size_t i = 0; i < pieces.size(); ++i) {
    double len = pieces[i].length();
    if (dist <= len || i + 1 == pieces.size()) return std::pair<size_t, double>{i, len == 0 ? 0 : std::min(dist / len, 1.0)};
    dist -= len;
  }
  return std::nullopt;
}

std::pair<size_t, double> CurveShape::closest(const Vec3& p) const {
  std::pair<size_t, double> best{0, pieces[0].closestT(p)};
  double bestDistance = distance(p, pieces[0].at(best.second));
  for (size_t i = 1; i < pieces.size(); ++i) {
    double t = pieces[i].closestT(p);
    double d = distance(p, pieces[i].at(t));
    if (d < bestDistance) best = {i, t}, bestDistance = d;
  }
  return best;
}

// The area the curve closes (a chord closing an arc, the closing segment of an open polyline):
// the chords' polygon plus the circular segment each arc piece adds on its side.
double CurveShape::area() const {
  if (kind == CurveKind::Line) return 0;
  double twice = 0, segments = 0;
  for (const Piece& piece : pieces) {
    twice += piece.start.x * piece.end.y - piece.end.x * piece.start.y;
    if (piece.arc) segments += piece.radius * piece.radius / 2 * (piece.sweep - std::sin(piece.sweep));
  }
  const Vec3& first = pieces.front().start;
  const Vec3& last = pieces.back().end;
  twice += last.x * first.y - first.x * last.y;
  return std::fabs(twice / 2 + segments);
}

}  // namespace zyn::lisp::vla
