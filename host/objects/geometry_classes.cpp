// The geometry classes: vectors, points, matrices and the global tolerance.
#include <cmath>

#include "gemat3d.h"

const AcGeTol AcGeContext::gTol;
const AcGeVector3d AcGeVector3d::kIdentity(0, 0, 0);
const AcGeVector3d AcGeVector3d::kXAxis(1, 0, 0);
const AcGeVector3d AcGeVector3d::kYAxis(0, 1, 0);
const AcGeVector3d AcGeVector3d::kZAxis(0, 0, 1);
const AcGePoint3d AcGePoint3d::kOrigin(0, 0, 0);
const AcGeScale3d AcGeScale3d::kIdentity(1, 1, 1);
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

// --- vector -----------------------------------------------------------------------------------

AcGeVector3d& AcGeVector3d::operator+=(const AcGeVector3d& v) { return *this = *this + v; }
AcGeVector3d& AcGeVector3d::operator-=(const AcGeVector3d& v) { return *this = *this - v; }
AcGeVector3d& AcGeVector3d::operator*=(double s) { return *this = *this * s; }
AcGeVector3d& AcGeVector3d::operator/=(double s) { return *this = *this / s; }

double AcGeVector3d::length() const { return std::sqrt(lengthSqrd()); }

AcGeVector3d AcGeVector3d::crossProduct(const AcGeVector3d& v) const {
  return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
  double len = length();
  if (len > tol.equalVector()) *this /= len;
  return *this;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  AcGeVector3d v = *this;
  return v.normalize(tol);
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }
bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const { return std::fabs(length() - 1) <= tol.equalVector(); }
bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}
bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  AcGeVector3d a = normal(tol), b = v.normal(tol);
  return a.crossProduct(b).length() <= tol.equalVector();
}
bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  // atan2 of the cross and dot products stays exact near 0 and pi, where acos loses digits.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
  double angle = angleTo(v);
  if (crossProduct(v).dotProduct(reference) < 0) angle = 2 * M_PI - angle;
  return angle;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return *this = m.transform(*this); }

AcGeVector3d& AcGeVector3d::set(double xx, double yy, double zz) {
  x = xx, y = yy, z = zz;
  return *this;
}

// --- point ------------------------------------------------------------------------------------

AcGePoint3d& AcGePoint3d::operator+=(const AcGeVector3d& v) { return *this = *this + v; }
AcGePoint3d& AcGePoint3d::operator-=(const AcGeVector3d& v) { return *this = *this - v; }
AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) { return m.transform(p); }

double AcGePoint3d::distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return *this = m.transform(*this); }
AcGePoint3d& AcGePoint3d::set(double xx, double yy, double zz) {
  x = xx, y = yy, z = zz;
  return *this;
}

// --- matrix -----------------------------------------------------------------------------------

AcGeMatrix3d::AcGeMatrix3d() { setToIdentity(); }

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1 : 0;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  entry[0][3] = v.x, entry[1][3] = v.y, entry[2][3] = v.z;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  // Rodrigues' rotation about the unit axis, then moved so that the centre stays where it is.
  AcGeVector3d u = axis.normal();
  double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  setToIdentity();
  entry[0][0] = t * u.x * u.x + c, entry[0][1] = t * u.x * u.y - s * u.z, entry[0][2] = t * u.x * u.z + s * u.y;
  entry[1][0] = t * u.x * u.y + s * u.z, entry[1][1] = t * u.y * u.y + c, entry[1][2] = t * u.y * u.z - s * u.x;
  entry[2][0] = t * u.x * u.z - s * u.y, entry[2][1] = t * u.y * u.z + s * u.x, entry[2][2] = t * u.z * u.z + c;
  AcGeVector3d moved = center.asVector() - transform(center.asVector());
  entry[0][3] = moved.x, entry[1][3] = moved.y, entry[2][3] = moved.z;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center) {
  return setToScaling(AcGeScale3d(scale), center);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(const AcGeScale3d& scale, const AcGePoint3d& center) {
  setToIdentity();
  entry[0][0] = scale.sx, entry[1][1] = scale.sy, entry[2][2] = scale.sz;
  entry[0][3] = center.x * (1 - scale.sx), entry[1][3] = center.y * (1 - scale.sy), entry[2][3] = center.z * (1 - scale.sz);
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }
AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToRotation(angle, axis, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double scale, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(scale, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(const AcGeScale3d& scale, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(scale, center);
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  AcGeMatrix3d out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += entry[r][k] * m.entry[k][c];
      out.entry[r][c] = sum;
    }
  return out;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& m) { return *this = *this * m; }
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector()) return false;
  return true;
}

AcGePoint3d AcGeMatrix3d::transform(const AcGePoint3d& p) const {
  double out[3];
  for (int r = 0; r < 3; ++r) out[r] = entry[r][0] * p.x + entry[r][1] * p.y + entry[r][2] * p.z + entry[r][3];
  return {out[0], out[1], out[2]};
}

AcGeVector3d AcGeMatrix3d::transform(const AcGeVector3d& v) const {
  double out[3];
  for (int r = 0; r < 3; ++r) out[r] = entry[r][0] * v.x + entry[r][1] * v.y + entry[r][2] * v.z;
  return {out[0], out[1], out[2]};
}
