// A curve entity as a path along its own parameter: the pieces of a line, arc, circle, ellipse,
// spline or polyline, each over a range of the parameter the entity is measured by. A line's
// parameter is the distance along it, an arc's and a circle's the angle, an ellipse's the
// eccentric angle, a spline's the knot value, a polyline's the vertex index plus the fraction of
// its segment.
#pragma once

#include <memory>
#include <vector>

#include "db/database.h"
#include "db/spline_curve.h"

namespace zyn::db {

enum class PathKind { Line, Arc, Circle, Ellipse, Spline, Polyline };

struct PathPiece {
  // Straight: a to b. Conic: centre + cos(angle) u + sin(angle) v, the angle running from
  // angle0 through the signed sweep. Spline: the spline over one knot span. Cubic: the
  // polynomial c[0] + c[1] t + c[2] t^2 + c[3] t^3 for t from 0 to 1.
  enum class Shape { Straight, Conic, Spline, Cubic } shape = Shape::Straight;
  double from = 0, to = 0;  // the curve's parameter at the piece's two ends
  Point3 a, b;  // a conic's ends too, as the entity holds them, when `exactEnds`
  bool exactEnds = false;
  Point3 centre, u, v;
  double angle0 = 0, sweep = 0;
  std::shared_ptr<const Nurbs> spline;
  int span = 0;
  Point3 c[4];

  // The point and its first and second derivatives by the curve's parameter at p (out[0..2]).
  void derivatives(double p, Point3 out[3]) const;
  Point3 point(double p) const;
  // A circular arc: its u and v are one length and at right angles.
  bool circular() const;
};

struct CurvePath {
  PathKind kind = PathKind::Line;
  std::vector<PathPiece> pieces;
  bool closed = false;    // the entity's flag says so, or it ends at its start
  bool periodic = false;  // circles, whole ellipses, periodic splines
  bool planar = true;     // the whole curve lies in one plane

  double startParam() const { return pieces.front().from; }
  double endParam() const { return pieces.back().to; }
  // The piece whose range holds the parameter (a shared end belongs to the later piece), or
  // -1 outside the curve.
  int pieceAt(double param) const;
};

// The path of a LINE, ARC, CIRCLE, ELLIPSE, SPLINE, LWPOLYLINE or POLYLINE (2D or 3D, not a
// mesh), in the WCS. False for any other entity or data that define no curve. A spline that has
// fit points but no control points follows its fit points on a Catmull-Rom curve, its parameter
// running over the chord lengths between them.
bool curvePathOf(const Database& db, const Object& entity, CurvePath& out);

}  // namespace zyn::db
