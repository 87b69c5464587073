// Affine transformations of points, and boxes of points, in the WCS.
#pragma once

#include "db/group.h"

namespace zyn::db {

struct Extents {
  Point3 min{1e300, 1e300, 1e300}, max{-1e300, -1e300, -1e300};
  bool valid() const { return min.x <= max.x; }
  void add(const Point3& p);
  void add(const Extents& e);
};

// An affine transformation of points, row by row as ads_matrix: p' = M * (x, y, z, 1).
struct Matrix3d {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Matrix3d translation(const Point3& by);
  static Matrix3d rotationZ(double angle, const Point3& about = {});
  static Matrix3d scaling(double factor, const Point3& about = {});
  static Matrix3d mirrorX(double x);  // the mirror in the line x = const
  Matrix3d operator*(const Matrix3d& other) const;
  Point3 point(const Point3& p) const;
  Point3 vector(const Point3& v) const;
};

}  // namespace zyn::db
