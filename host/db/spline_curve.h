// Non-uniform rational B-splines: the curve of a SPLINE's degree, knots, control points and
// weights, with its derivatives, at a knot value; and the cubic spans that follow fit points.
#pragma once

#include <vector>

#include "db/group.h"

namespace zyn::db {

struct Nurbs {
  int degree = 3;
  std::vector<double> knots;
  std::vector<Point3> control;
  std::vector<double> weights;  // one a control point, or empty for all 1

  size_t count() const { return control.size(); }
  double weight(size_t i) const { return weights.empty() ? 1.0 : weights[i]; }
  // The first and last parameter the curve is defined at: knots[degree] and knots[count].
  double first() const { return knots[size_t(degree)]; }
  double last() const { return knots[count()]; }
};

// Whether the data define a curve: degree at least 1, degree + 1 control points or more,
// count + degree + 1 knots that never go down and span something, none or one weight a control
// point, each above zero.
bool isValidNurbs(const Nurbs& s);

// The index k of the knot span [knots[k], knots[k + 1]) that holds u, degree <= k < count; the
// curve's last parameter belongs to the last span that has length.
int nurbsSpan(const Nurbs& s, double u);

// The point and its first and second derivatives by u (out[0], out[1], out[2]) at u, evaluated
// with the basis of span k (so at a knot the span chosen gives the one-sided derivatives).
void nurbsDerivatives(const Nurbs& s, int span, double u, Point3 out[3]);
Point3 nurbsPoint(const Nurbs& s, double u);

// The cubic c[0] + c[1] t + c[2] t^2 + c[3] t^3 of a Catmull-Rom curve from p1 (t = 0) to p2
// (t = 1), its tangents there (p2 - p0) / 2 and (p3 - p1) / 2.
void catmullRomSpan(const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3, Point3 c[4]);

}  // namespace zyn::db
