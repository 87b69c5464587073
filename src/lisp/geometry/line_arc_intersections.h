// Plane intersections of segments, circles and arcs, shared by the geometry, point-input and
// dragging functions. Every test works in the XY plane with absolute tolerances in drawing units.
#pragma once

#include "adsdef.h"

namespace zyn::geometry {

// The full and quarter turn of angle wrapping and line normals: ten decimals, not full precision.
constexpr double kFullTurn = 6.283185307;
constexpr double kQuarterTurn = 1.570796327;
// Tangency, on-segment slack, minimum centre distance and arc-end widening.
constexpr double kLengthTolerance = 1.0;

// Signed distance of p from the line a-b: positive right of the direction a->b. When a and b
// (nearly) coincide, the plain distance from p to a.
double PtLineSignedDis(const ads_point p, const ads_point a, const ads_point b);

// The segment a-b against the circle (c, r), or the arc from start to end (counter-clockwise)
// when isArc is set. A line within 1.0 of tangency gives the foot of the perpendicular as its one
// point. Writes up to two points into out, P+ (farther along a->b) before P-; returns the count.
int LineArcInters(const ads_point a, const ads_point b, const ads_point c, double r, double start,
                  double end, bool isArc, ads_point out[2]);

// As LineArcInters, but only a line passing at least 1.0 inside the circle counts: tangents and
// near tangents give no point.
int LineArcCross(const ads_point a, const ads_point b, const ads_point c, double r, double start,
                 double end, bool isArc, ads_point out[2]);

// Two circles or arcs. A clear crossing gives the point left of c1->c2 before the one right of
// it; circles touching within 1.0 give the one point where the common chord meets the line of
// centres. Returns the count written into out.
int ArcArcInters(const ads_point c1, double r1, double s1, double e1, bool isArc1,
                 const ads_point c2, double r2, double s2, double e2, bool isArc2, ads_point out[2]);

}  // namespace zyn::geometry
