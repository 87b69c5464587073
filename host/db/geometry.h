// What each entity knows of its geometry: extents, intersections with other entities, and
// how it changes under a transformation.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"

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

// The entity coordinate system of a normal (the arbitrary-axis rule).
void ocsAxes(const Point3& normal, Point3& xAxis, Point3& yAxis);
Point3 ocsToWcs(const Point3& p, const Point3& normal);
Point3 wcsToOcs(const Point3& p, const Point3& normal);

// The extents in the WCS; false for an entity without geometry (an empty block's insert).
bool entityExtents(const Database& db, const Object& entity, Extents& out);

// Which operands may be extended beyond their ends (lines to infinite lines, arcs to circles).
enum class Extend { None, This, Other, Both };
// Points where two entities cross, exact for lines, arcs, circles and polylines with bulges, in
// the WCS (plane entities whose normal is the Z axis, or its opposite).
std::vector<Point3> intersectEntities(const Database& db, const Object& a, const Object& b,
                                      Extend extend = Extend::None);

// Applies the transformation to the entity (and its vertices or attributes). False with the
// reason when the entity cannot take it (a circle scaled unevenly, a type kept as its groups).
bool transformEntity(Database& db, Object& entity, const Matrix3d& m, std::wstring* why = nullptr);

}  // namespace zyn::db
