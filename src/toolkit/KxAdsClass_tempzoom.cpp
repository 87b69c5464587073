// CKxTempZoom and KxGetScrCorner: a zoom that lasts as long as an object, and the corners of
// the current view that it goes back to.
#include <algorithm>

#include "KxAdsClass.h"
#include "acedcmd.h"
#include "acedtrans.h"

namespace {

void zoomTo(const AcGePoint3d& a, const AcGePoint3d& b) {
  const ads_point p = {a.x, a.y, a.z}, q = {b.x, b.y, b.z};
  acedCommandS(RTSTR, L"ZOOM", RT3DPOINT, p, RT3DPOINT, q, RTNONE);
}

// The box, in the current UCS, of a box of world coordinates: the zoom takes UCS points, and in
// a turned UCS the world box's own corners would not cover it.
void worldBoxToUcs(AcGePoint3d& lo, AcGePoint3d& hi) {
  resbuf world{}, ucs{};
  world.restype = ucs.restype = RTSHORT;
  world.resval.rint = 0;
  ucs.resval.rint = 1;
  AcGePoint3d newLo(1e300, 1e300, 1e300), newHi(-1e300, -1e300, -1e300);
  for (int i = 0; i < 8; ++i) {
    const ads_point corner = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    ads_point p = {corner[0], corner[1], corner[2]};
    if (acedTrans(corner, &world, &ucs, 0, p) != RTNORM) return;  // left in world coordinates
    newLo = AcGePoint3d(std::min(newLo.x, p[0]), std::min(newLo.y, p[1]), std::min(newLo.z, p[2]));
    newHi = AcGePoint3d(std::max(newHi.x, p[0]), std::max(newHi.y, p[1]), std::max(newHi.z, p[2]));
  }
  lo = newLo;
  hi = newHi;
}

}  // namespace

void KxGetScrCorner(AcGePoint3d& ptLowerLeft, AcGePoint3d& ptUpperRight) {
  ads_point centre = {0, 0, 0}, screen = {0, 0, 0};
  double height = 0.0;
  KxGetVar(L"viewctr", centre);
  KxGetVar(L"screensize", screen);
  KxGetVar(L"viewsize", height);
  const double width = screen[1] != 0.0 ? height * (screen[0] / screen[1]) : height;
  ptLowerLeft.x = centre[0] - width / 2;
  ptLowerLeft.y = centre[1] - height / 2;
  ptUpperRight.x = centre[0] + width / 2;
  ptUpperRight.y = centre[1] + height / 2;
}

CKxTempZoom::CKxTempZoom(CKxSelSet& ss)
    : m_ptLowerLeft(0, 0, 0), m_ptUpperRight(0, 0, 0), m_prev(this), m_next(this) {
  AcGePoint3d ptMin(0, 0, 0), ptMax(0, 0, 0);
  if (!ss.GetGeomExtend(ptMin, ptMax)) return;  // nothing to show: the view stays
  KxGetScrCorner(m_ptLowerLeft, m_ptUpperRight);
  worldBoxToUcs(ptMin, ptMax);
  zoomTo(ptMin, ptMax);
  m_zoomed = true;
}

CKxTempZoom::CKxTempZoom(AcGePoint3d pt1, AcGePoint3d pt2)
    : m_ptLowerLeft(0, 0, 0), m_ptUpperRight(0, 0, 0), m_prev(this), m_next(this) {
  KxGetScrCorner(m_ptLowerLeft, m_ptUpperRight);
  zoomTo(pt1, pt2);
  m_zoomed = true;
}

CKxTempZoom::CKxTempZoom(const CKxTempZoom& other) : m_prev(this), m_next(this) { join(other); }

CKxTempZoom& CKxTempZoom::operator=(const CKxTempZoom& other) {
  if (this == &other) return *this;
  leave();
  join(other);
  return *this;
}

CKxTempZoom::~CKxTempZoom() {
  const bool last = m_next == this;
  leave();
  if (last && m_zoomed) zoomTo(AcGePoint3d(m_ptLowerLeft.x, m_ptLowerLeft.y, 0),
                               AcGePoint3d(m_ptUpperRight.x, m_ptUpperRight.y, 0));
}

void CKxTempZoom::join(const CKxTempZoom& other) {
  m_ptLowerLeft = other.m_ptLowerLeft;
  m_ptUpperRight = other.m_ptUpperRight;
  m_zoomed = other.m_zoomed;
  m_prev = &other;
  m_next = other.m_next;
  other.m_next->m_prev = this;
  other.m_next = this;
}

// Out of the ring of copies; a lone object stays as it is.
void CKxTempZoom::leave() {
  m_prev->m_next = m_next;
  m_next->m_prev = m_prev;
  m_prev = m_next = this;
}
