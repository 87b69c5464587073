// The curves of an entity as selection and object snaps see them: the database's segments and
// arcs in the WCS laid into the display plane, with the plane tests on them.
#pragma once

#include <vector>

#include "db/curves.h"
#include "editor/coordinates.h"

namespace zyn::editor {

// The segments and arcs of a line, arc, circle or polyline in the WCS (db/curves.h). False for
// any other entity, which selection then judges by its extents.
using WorldPiece = db::CurvePiece;
using db::entityCurves;

// A piece in the display plane: x and y on the screen, z the depth along the view direction.
// An arc runs counter-clockwise on the screen from `start` through `span` (0 < span <= 2 pi).
struct PlanePiece {
  bool arc = false;
  Point3 a, b;  // segment ends; an arc's ends are endPoint(0) and endPoint(1)
  Point3 centre;
  double radius = 0, start = 0, span = 0;

  Point3 endPoint(int which) const;
  Point3 midPoint() const;
  // Whether the direction (radians) from the centre lies on the arc.
  bool onArc(double angle) const;
};

// Lays the pieces into the display plane of the view frame. An arc whose plane is not square to
// the view (it would show as an ellipse) becomes short segments.
void projectCurves(const Frame& view, const std::vector<WorldPiece>& in, std::vector<PlanePiece>& out);

// An axis-aligned rectangle of the display plane, edges included.
struct Rect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  static Rect around(const Point3& a, const Point3& b);
  bool contains(const Point3& p) const;
  bool overlaps(const Rect& other) const;
  bool inside(const Rect& outer) const;
};

Rect pieceBox(const PlanePiece& piece);
// The piece lies wholly inside the rectangle.
bool pieceInside(const PlanePiece& piece, const Rect& rect);
// Some point of the piece lies inside the rectangle or on its edge.
bool pieceTouches(const PlanePiece& piece, const Rect& rect);
// The piece and the segment p-q share a point.
bool pieceMeetsSegment(const PlanePiece& piece, const Point3& p, const Point3& q);
// The segment p-q passes through the rectangle.
bool segmentMeetsRect(const Point3& p, const Point3& q, const Rect& rect);

// Where two pieces cross in the plane (z taken from the first piece at the point).
void intersectPieces(const PlanePiece& a, const PlanePiece& b, std::vector<Point3>& out);
// The point of the piece nearest to p in the plane.
Point3 nearestOnPiece(const PlanePiece& piece, const Point3& p);
// The feet of the perpendiculars from p to the piece's line or circle (extensions included): one
// on a line; on a circle the two points where the line from the centre through p meets it.
void perpendicularFeet(const PlanePiece& piece, const Point3& p, std::vector<Point3>& out);

}  // namespace zyn::editor
