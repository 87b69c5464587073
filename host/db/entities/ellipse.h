// ELLIPSE: a centre, the end of the major axis and the ratio of the axes, in the WCS, with the
// part of the curve between two parameters.
#pragma once

#include "db/matrix3d.h"

namespace zyn::db {

// The point at parameter t is centre + cos t * major + sin t * minor, the minor axis being
// ratio * |major| along normal x major.
struct EllipseShape {
  Point3 centre, major, normal{0, 0, 1};
  double ratio = 1, start = 0, end = 0;
};

Point3 ellipseMinor(const EllipseShape& e);
Point3 ellipsePoint(const EllipseShape& e, double t);
// Adds the part's box: its ends and the points furthest along each axis.
void addEllipseExtents(const EllipseShape& e, Extents& out);
// The image of the ellipse under an affine map, which any map that keeps a plane a plane takes
// to an ellipse: the axes are found again, and the parameters follow their ends so that the
// part covers the images of the old points. The normal stays where a mirror in an upright plane
// leaves the plane in place (the curve then runs the other way), or, with keepTurning, turns over
// with the curve so that the part keeps its direction (a hatch's edge, whose ends chain its
// boundary). False when the map collapses it.
bool transformEllipse(EllipseShape& e, const Matrix3d& m, bool keepTurning = false);

}  // namespace zyn::db
