// The entity (object) coordinate system of an extrusion direction, by the arbitrary-axis rule:
// the one place that rule is worked out.
#pragma once

#include "db/object.h"

namespace zyn::db {

// The X and Y axes of the system whose Z axis is the normal: X is Wy x N when the normal lies
// within 1/64 of the world Z axis, Wz x N otherwise; Y is N x X.
void ocsAxes(const Point3& normal, Point3& xAxis, Point3& yAxis);
Point3 ocsToWcs(const Point3& p, const Point3& normal);
Point3 wcsToOcs(const Point3& p, const Point3& normal);

// An entity's extrusion direction (group 210) as a unit vector; +Z when it has none, or a null
// one.
Point3 extrusionOf(const Object& entity);

}  // namespace zyn::db
