// The shape of a curve entity (line, arc, circle, light polyline) as straight and circular
// pieces, with the parameters the curve functions use: a line's is the distance along it, an
// arc's and a circle's the angle, a polyline's the vertex index plus the fraction of its segment.
#pragma once

#include <optional>
#include <vector>

namespace zyn::lisp::vla {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

struct Piece {
  Vec3 start, end;
  bool arc = false;
  Vec3 center;          // arcs only
  double radius = 0;    // arcs only
  double angle0 = 0;    // arcs: the angle of start from center
  double sweep = 0;     // arcs: signed, counter-clockwise positive
  double length() const;
  Vec3 at(double t) const;     // t in [0, 1]
  Vec3 deriv(double t) const;  // d(point)/dt
  double closestT(const Vec3& p) const;
};

enum class CurveKind { Line, Arc, Circle, Polyline };

struct CurveShape {
  CurveKind kind = CurveKind::Line;
  std::vector<Piece> pieces;
  bool closed = false;
  double startParam() const;
  double endParam() const;
  // The piece and its fraction for a parameter, or nothing outside the curve.
  std::optional<std::pair<size_t, double>> locate(double param) const;
  double paramOf(size_t piece, double t) const;
  // d(param)/dt on a piece.
  double paramScale(size_t piece) const;
  double distAt(size_t piece, double t) const;
  double length() const;
  std::optional<std::pair<size_t, double>> atDistance(double dist) const;
  std::pair<size_t, double> closest(const Vec3& p) const;
  double area() const;
};

double distance(const Vec3& a, const Vec3& b);

}  // namespace zyn::lisp::vla
