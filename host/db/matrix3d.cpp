// Affine transformations and boxes.
#include "db/matrix3d.h"

#include <algorithm>
#include <cmath>

namespace zyn::db {

void Extents::add(const Point3& p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Extents::add(const Extents& e) {
  if (!e.valid()) return;
  add(e.min), add(e.max);
}

Matrix3d Matrix3d::translation(const Point3& by) {
  Matrix3d t;
  t.m[0][3] = by.x, t.m[1][3] = by.y, t.m[2][3] = by.z;
  return t;
}

Matrix3d Matrix3d::rotationZ(double angle, const Point3& about) {
  Matrix3d r;
  r.m[0][0] = std::cos(angle), r.m[0][1] = -std::sin(angle);
  r.m[1][0] = std::sin(angle), r.m[1][1] = std::cos(angle);
  return translation(about) * r * translation({-about.x, -about.y, -about.z});
}

Matrix3d Matrix3d::scaling(double factor, const Point3& about) {
  Matrix3d s;
  s.m[0][0] = s.m[1][1] = s.m[2][2] = factor;
  return translation(about) * s * translation({-about.x, -about.y, -about.z});
}

Matrix3d Matrix3d::mirrorX(double x) {
  Matrix3d s;
  s.m[0][0] = -1;
  s.m[0][3] = 2 * x;
  return s;
}

Matrix3d Matrix3d::operator*(const Matrix3d& o) const {
  Matrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = 0;
      for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
    }
  return r;
}

Point3 Matrix3d::point(const Point3& p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Point3 Matrix3d::vector(const Point3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace zyn::db
