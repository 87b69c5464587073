// An axis-aligned box in the world coordinate system: what an entity's geometry covers.
#pragma once

#include "gepnt3d.h"
#include "rxdefs.h"

class AcDbExtents {
 public:
  // An empty box: adding a point makes it that point.
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

  AcGePoint3d minPoint() const { return min_; }
  AcGePoint3d maxPoint() const { return max_; }
  // eInvalidExtents when min is above max on an axis.
  Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
  void addPoint(const AcGePoint3d& p);
  void addExt(const AcDbExtents& other);
  bool isEmpty() const { return min_.x > max_.x; }

 private:
  AcGePoint3d min_, max_;
};
