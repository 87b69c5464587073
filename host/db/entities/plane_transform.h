// What a transformation does to an entity that lies in a plane, shared by the entity modules.
#pragma once

#include "db/database.h"
#include "db/geometry.h"
#include "db/matrix3d.h"

namespace zyn::db {

struct PlaneMap {
  Point3 normal;  // the new normal
  double scale;   // the scale of the plane's X axis
  bool flipped;   // orientation reversed: kept on +Z by mirroring angles and bulges
  bool even;      // the same scale in every direction of the plane
};

bool isPlanarZ(const Point3& n);
// Whether the transformation turns space inside out (a mirror).
bool isMirror(const Matrix3d& m);
// A mirror reverses a text; read again it runs either backwards along the mirrored baseline
// (true) or upside down along it (false): backwards when that keeps the baseline nearer its
// old direction (a mirror in an upright line), upside down otherwise (in a level line).
bool mirrorReadsBackward(const Point3& dir, const Point3& mirroredDir);
// What the transformation does to the plane of an entity with this normal.
PlaneMap planeMap(const Matrix3d& m, const Point3& normal);
// The angle of a WCS direction in the entity system of the normal, in [0, 2 pi).
double angleIn(const Point3& wcsDir, const Point3& normal);
// A point of the entity system `from`, transformed, in the entity system `to`.
Point3 movePoint(const Matrix3d& m, const Point3& ocs, const Point3& from, const Point3& to);
// Replaces the value of a stored group (a 2D point keeps z 0); nothing when it is absent.
void setPoint(Object& o, int code, Point3 p);
void setReal(Object& o, int code, double v);
// An entity of WCS points (LINE, POINT): its points 10 and 11 move, its extrusion turns.
bool transformWorldPoints(Database& db, Object& o, const Matrix3d& m, const TransformOptions& options, std::string* error);

}  // namespace zyn::db
