// The toolkit's geometry: angles, point forms, distances, turn direction, circles through three
// points and the conversions between bulge segments and arcs.
#include <cmath>

#include "acutads.h"
#include "arxBaseTools.h"
#include "dbents.h"
#include "dbxutil.h"

namespace {

constexpr double kFullTurn = 6.283185307;
constexpr double kQuarterTurn = 1.5707963267948966;
// How far from a line's segment a point may lie for KxPtDivLine to split the line there.
constexpr double kOnSegment = 1e-6;

void toAds(const AcGePoint3d& p, ads_point q) {
  q[X] = p.x;
  q[Y] = p.y;
  q[Z] = p.z;
}

AcGePoint3d toArx(const double* p) { return AcGePoint3d(p[X], p[Y], p[Z]); }

double planeDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The distance from p to the segment a-b in three dimensions.
double distanceToSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d ab = b - a;
  const double length2 = ab.lengthSqrd();
  if (length2 == 0.0) return p.distanceTo(a);
  double t = (p - a).dotProduct(ab) / length2;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return p.distanceTo(a + ab * t);
}

}  // namespace

double KxStdAngle(double a) {
  // The whole turns are counted in floating point: no integer conversion to overflow.
  const double turns = std::trunc(a / kFullTurn);
  double r = a - turns * kFullTurn;
  if (r < 0) r += kFullTurn;
  if (r >= kFullTurn) r -= kFullTurn;  // a tiny negative remainder rounded up to the full turn
  return r;
}

Acad::ErrorStatus AdsPttoArxPt(const double p[3], AcGePoint3d& q) {
  q = toArx(p);
  return Acad::eOk;
}

Acad::ErrorStatus ArxPttoAdsPt(AcGePoint3d q, double p[3]) {
  toAds(q, p);
  return Acad::eOk;
}

Acad::ErrorStatus KxMidPt(AcGePoint3d a, AcGePoint3d b, AcGePoint3d& m) {
  m = KxMidPnt(a, b);
  return Acad::eOk;
}

AcGePoint3d KxMidPnt(const AcGePoint3d& a, const AcGePoint3d& b) {
  return AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

Acad::ErrorStatus KxPtDisLine(AcGePoint3d p, AcGePoint3d a, AcGePoint3d b, double& d) {
  const double dy = b.y - a.y, dx = a.x - b.x;
  const double q = dy * dy + dx * dx;
  d = q > 1e-5 ? (dy * p.x + dx * p.y + b.x * a.y - a.x * b.y) / std::sqrt(q) : planeDistance(p, a);
  return Acad::eOk;
}

Acad::ErrorStatus KxPtdisPt(const AcGePoint3d& a, const AcGePoint3d& b, double& d) {
  d = a.distanceTo(b);
  return Acad::eOk;
}

Acad::ErrorStatus KxPtdisPt(const AcGePoint3d& a, const double*& b, double& d) { return KxPtdisPt(a, toArx(b), d); }

Acad::ErrorStatus KxPtdisPt(const double*& a, const AcGePoint3d& b, double& d) { return KxPtdisPt(toArx(a), b, d); }

Acad::ErrorStatus KxPtdisPt(const double*& a, const double*& b, double& d) {
  return KxPtdisPt(toArx(a), toArx(b), d);
}

Acad::ErrorStatus KxPtDivLine(AcGePoint3d p, const AcDbLine* line, AcDbLine*& first, AcDbLine*& second) {
  if (line == nullptr) return Acad::eNullEntityPointer;
  const AcGePoint3d s = line->startPoint(), e = line->endPoint();
  if (distanceToSegment(p, s, e) > kOnSegment) return Acad::eNullEntityPointer;
  first = new AcDbLine(s, p);
  second = new AcDbLine(e, p);
  return Acad::eOk;
}

Acad::ErrorStatus KxOffsetLine(const AcDbLine* line, const double& d, AcDbLine*& result) {
  if (line == nullptr) return Acad::eNullEntityPointer;
  const AcGePoint3d s = line->startPoint(), e = line->endPoint();
  AcGeVector3d n = (s - e).crossProduct(AcGeVector3d::kZAxis);
  n.normalize(AcGeContext::gTol);
  n = n * d;
  result = new AcDbLine(s + n, e + n);
  return Acad::eOk;
}

int KxSNFlag(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) {
  const double ax = p1.x - p2.x, ay = p1.y - p2.y;
  const double bx = p3.x - p2.x, by = p3.y - p2.y;
  const double c = ax * by - bx * ay;
  if (std::fabs(c) < 1e-6) return 0;
  return c < 0 ? 1 : -1;
}

int KxSNFlag(double* p1, double* p2, double* p3) { return KxSNFlag(toArx(p1), toArx(p2), toArx(p3)); }

double KxCircleCen(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3, AcGePoint3d& centre) {
  ads_point a, b, c, crossing;
  toAds(p1, a);
  toAds(p2, b);
  toAds(p3, c);
  if (acdbInters(a, b, c, a, 0, crossing) != RTNORM) return 0.0;
  const double a1 = 2 * (p2.x - p1.x), b1 = 2 * (p2.y - p1.y);
  const double c1 = p1.x * p1.x + p1.y * p1.y - p2.x * p2.x - p2.y * p2.y;
  const double a2 = 2 * (p2.x - p3.x), b2 = 2 * (p2.y - p3.y);
  const double c2 = p3.x * p3.x + p3.y * p3.y - p2.x * p2.x - p2.y * p2.y;
  const double determinant = b1 * a2 - a1 * b2;
  if (determinant == 0.0) return 0.0;  // two of the points coincide: no circle
  AcGePoint3d found;
  found.y = (a1 * c2 - c1 * a2) / determinant;
  found.z = p1.z;
  found.x = a1 != 0.0 ? (-c1 - b1 * found.y) / a1 : (-c2 - b2 * found.y) / a2;
  centre = found;
  return planeDistance(found, p1);
}

double KxCircleCen(double* p1, double* p2, double* p3, double* centre) {
  AcGePoint3d found;
  const double radius = KxCircleCen(toArx(p1), toArx(p2), toArx(p3), found);
  if (radius != 0.0) toAds(found, centre);
  return radius;
}

void KxPLineToArc(AcGePoint3d p1, AcGePoint3d p2, double bulge, AcGePoint3d& centre, double& radius) {
  ads_point a, b;
  toAds(p1, a);
  toAds(p2, b);
  const double half = acutDistance(a, b) / 2;
  const double direction = acutAngle(a, b);
  const ads_point mid = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0.0};
  const int sign = bulge > 0 ? 1 : (bulge < 0 ? -1 : 0);
  if (sign == 0) return;
  const double size = std::fabs(bulge);
  if (size == 1.0) {
    centre = toArx(mid);
    radius = half;
    return;
  }
  const double r = half * (1 + size * size) / (2 * size);
  const double t = size < 1 ? r - half * size : half * size - r;
  ads_point found;
  acutPolar(mid, direction + kQuarterTurn, t, found);
  const int turn = KxSNFlag(p1, toArx(found), p2);
  if ((size < 1 && turn == sign) || (size > 1 && turn != sign)) acutPolar(mid, direction - kQuarterTurn, t, found);
  centre = toArx(found);
  radius = r;
}

void KxPLineToArc(const double* p1, const double* p2, double bulge, double* centre, double* radius) {
  if (bulge == 0.0) return;
  AcGePoint3d found;
  double r = 0.0;
  KxPLineToArc(toArx(p1), toArx(p2), bulge, found, r);
  toAds(found, centre);
  *radius = r;
}

double KxGetTD(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3) {
  AcGePoint3d centre;
  const double radius = KxCircleCen(p1, p2, p3, centre);
  ads_point a, c;
  toAds(p1, a);
  toAds(p3, c);
  const double half = acutDistance(a, c) / 2;
  // No circle, or no chord: there is no arc to give a bulge of.
  if (radius == 0.0 || half == 0.0) return 0.0;
  const AcGePoint3d mid((p1.x + p3.x) / 2, (p1.y + p3.y) / 2, 0.0);
  const double h = radius - std::fabs(std::sqrt(std::fmax(radius * radius - half * half, 0.0)));
  ads_point b, m;
  toAds(p2, b);
  toAds(mid, m);
  const double bulge = half > acutDistance(b, m) ? h / half : (2 * radius - h) / half;
  return bulge * KxSNFlag(p1, p2, p3);
}

double KxGetTD(double* p1, double* p2, double* p3) { return KxGetTD(toArx(p1), toArx(p2), toArx(p3)); }

void KxGetGeomExtend(AcGePoint3d min1, AcGePoint3d max1, AcGePoint3d min2, AcGePoint3d max2, AcGePoint3d& min,
                     AcGePoint3d& max) {
  for (unsigned i = 0; i < 3; ++i) {
    min[i] = min2[i] > min1[i] ? min1[i] : min2[i];
    max[i] = max1[i] > max2[i] ? max1[i] : max2[i];
  }
}

double KxGetAngUcs2Wcs(double a) {
  const ads_point xAxis = {1.0, 0.0, 0.0};
  ads_point world = {1.0, 0.0, 0.0};
  acdbUcs2Wcs(xAxis, world, true);
  const AcGeVector3d direction(world[X], world[Y], world[Z]);
  return a + AcGeVector3d::kXAxis.angleTo(direction, AcGeVector3d::kZAxis);
}
