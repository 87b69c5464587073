// Vector arithmetic on points of the database.
#pragma once

#include <cmath>

#include "db/group.h"

namespace zyn::db {

inline Point3 operator+(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point3 operator-(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point3 operator*(double k, const Point3& a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point3 cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Point3& a) { return std::sqrt(dot(a, a)); }
// The unit vector along a; a itself when it has no length.
inline Point3 unit(const Point3& a) {
  const double l = length(a);
  return l > 0.0 ? (1.0 / l) * a : a;
}
// The unit vector along a, or the fallback when a has no length.
inline Point3 unitOr(const Point3& a, const Point3& fallback) {
  const double l = length(a);
  return l > 0.0 ? (1.0 / l) * a : fallback;
}

}  // namespace zyn::db
