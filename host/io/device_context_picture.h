// A picture of what was drawn on a device context, as a screen shows it (device y downwards).
#pragma once

#include <vector>

#include "io/picture.h"
#include "platform/device_context.h"

namespace zyn::io {

// Lines, arcs and ellipses in picture coordinates (y upwards: a device point (x, y) is at
// (x, -y)), arcs and ellipses as paths of short segments, in the colour index given.
Picture pictureOfDrawnShapes(const std::vector<platform::DrawnShape>& shapes, int colour = 7);

}  // namespace zyn::io
