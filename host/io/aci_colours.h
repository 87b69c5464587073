// The AutoCAD colour index (1-255) as RGB, for pictures on a white background.
#pragma once

#include <cstdint>

namespace zyn::io {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Pictures have a white background, so index 7 (white on a dark screen) is drawn black; every
// other index has its own colour. An index outside 1-255 (0 "by block", 256 "by layer" that
// nobody resolved) is drawn as 7.
Rgb aciColour(int index);

}  // namespace zyn::io
