// The device contexts of the window system stand-in: each keeps the lines, arcs and ellipses
// drawn on it, in device coordinates, for a picture to be made of them (io/device_context_picture.h).
#pragma once

#include <vector>

#include "windows.h"

namespace zyn::platform {

struct DrawnShape {
  enum class Kind { Line, Arc, Ellipse };
  Kind kind = Kind::Line;
  // Line: from (x1, y1) to (x2, y2). Arc and Ellipse: the rectangle (x1, y1)-(x2, y2) as given;
  // Arc also the radial points (x3, y3) of the start and (x4, y4) of the end.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

// What was drawn on the device context, in order; empty for a null handle.
const std::vector<DrawnShape>& drawnShapes(HDC dc);

}  // namespace zyn::platform
