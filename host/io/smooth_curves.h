// Points along the curves that are not segments or circular arcs: ellipses, and splines from
// their knots, control points and weights or through their fit points.
#pragma once

#include <vector>

#include "db/object.h"

namespace zyn::io {

// The ellipse of centre, major axis (a vector to the end of the major axis) and ratio of the
// minor axis to the major, in the plane of the normal, from parameter start to end (radians,
// counter-clockwise about the normal; end below start runs on through a full turn).
std::vector<db::Point3> ellipsePoints(const db::Point3& centre, const db::Point3& major, const db::Point3& normal,
                                      double ratio, double start, double end);

// The B-spline (rational when weights are given, one a control point) of the degree over the
// knots, from its first to its last defined parameter. False for data that define no curve
// (too few knots or control points, knots that go down, a weight not above zero).
bool nurbsPoints(int degree, const std::vector<double>& knots, const std::vector<db::Point3>& control,
                 const std::vector<double>& weights, std::vector<db::Point3>& out);

// A smooth curve through every fit point (a Catmull-Rom curve, closed back to the first when
// asked).
std::vector<db::Point3> fitPointCurve(const std::vector<db::Point3>& fit, bool closed);

}  // namespace zyn::io
