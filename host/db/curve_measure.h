// Measures along a curve path: lengths, the parameter at a distance, the point nearest another
// (seen straight or along a direction), the area the curve closes.
#pragma once

#include <optional>

#include "db/curve_path.h"

namespace zyn::db {

// The length of the curve from its start to the parameter (which the caller keeps in range).
double distanceAtParam(const CurvePath& path, double param);
double pathLength(const CurvePath& path);
// The parameter at a distance along the curve, or nothing beyond its ends.
std::optional<double> paramAtDistance(const CurvePath& path, double distance);

struct NearestPoint {
  double param = 0;  // outside the curve's range on an extended line
  Point3 point;
};
// The point of the curve nearest p; with a direction, nearest p when both are seen along it
// (projected onto a plane it is normal to). Extended, a line runs on both ways and an arc or an
// elliptic arc round its whole turn.
NearestPoint nearestPoint(const CurvePath& path, const Point3& p, bool extend, const Point3* direction = nullptr);

// The area inside the curve closed by the chord from its end back to its start: the length of
// its vector area, so a curve in any plane measures the same.
double pathArea(const CurvePath& path);

}  // namespace zyn::db
