// The lines, arcs and circles that the intersection snap works with, read from entity data
// into the UCS.
#pragma once

#include "adsdef.h"

namespace zyn::interaction {

struct SnapFigure {
  enum Kind { kLine, kArc, kCircle } kind = kLine;
  ads_point first = {};   // line start, or arc or circle centre (UCS)
  ads_point second = {};  // line end (UCS)
  double radius = 0.0;
  double start = 0.0, end = 0.0;  // arc angles seen in the UCS
  bool isArc() const { return kind == kArc; }
};

// The figure of an entity: "LINE" a line; otherwise an arc when group 50 exists, else a circle.
// False when the entity gives no data.
bool readFigure(const ads_name entity, SnapFigure& figure);

// Both X and Y differences below d.
bool near(const ads_point a, const ads_point b, double d);

}  // namespace zyn::interaction
