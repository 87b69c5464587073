// The drawing box and the view window, both in the display system.
#pragma once

#include "adsdef.h"

namespace zyn::interaction {

struct DisplayBox {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  double z = 0.0;
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};

// The eight corners of extmin-extmax (world) in the display system: the smallest and largest X
// and Y, the Z of the first corner.
DisplayBox drawingBox();

// The virtual screen vsmin-vsmax seen in the display system.
DisplayBox virtualScreen();

// The window of the view: half-height 0.5 x viewsize, half-width scaled by the virtual screen's
// width to height, around viewctr seen in the display system.
struct ViewWindow {
  DisplayBox box;
  double halfWidth = 0.0, halfHeight = 0.0;
  double margin() const { return 0.05 * (halfWidth > halfHeight ? halfWidth : halfHeight); }
};
ViewWindow viewWindow();

// True when the point lies beyond a side of the box.
bool outside(const DisplayBox& box, const ads_point p);

}  // namespace zyn::interaction
