// Lines, arcs and circles of real coordinates on a device context.
#include <cmath>

#include "afxwin.h"
#include "arxBaseTools.h"
#include "gevec3d.h"

namespace {

int device(double value) { return static_cast<int>(value); }  // toward zero

// centre + distance along the direction of angle, the direction normalised first.
AcGePoint3d polar(const AcGePoint3d& centre, double angle, double distance) {
  AcGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
  direction.normalize();
  return AcGePoint3d(centre.x + distance * direction.x, centre.y + distance * direction.y, centre.z);
}

}  // namespace

void KxDCLine(CDC* pDC, AcGePoint3d pt1, AcGePoint3d pt2) {
  pDC->MoveTo(device(pt1.x), device(pt1.y));
  pDC->LineTo(device(pt2.x), device(pt2.y));
}

void KxDCCircle(CDC* pDC, AcGePoint3d center, double radius) {
  ::Ellipse(pDC->m_hDC, device(center.x - radius), device(center.y + radius), device(center.x + radius),
            device(center.y - radius));
}

void KxDCArc(CDC* pDC, AcGePoint3d center, double radius, double startAngle, double endAngle) {
  // The corners of the bounding square, (centre + r, centre + r) and (centre - r, centre - r),
  // taken exactly: along the diagonal they can land a hair below a whole number and truncate to
  // the pixel before.
  const AcGePoint3d corner1(center.x + radius, center.y + radius, center.z);
  const AcGePoint3d corner2(center.x - radius, center.y - radius, center.z);
  const AcGePoint3d start = polar(center, startAngle, radius);
  const AcGePoint3d end = polar(center, endAngle, radius);
  ::Arc(pDC->m_hDC, device(corner1.x), device(corner1.y), device(corner2.x), device(corner2.y), device(start.x),
        device(start.y), device(end.x), device(end.y));
}
