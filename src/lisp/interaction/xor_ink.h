// Previews in XOR ink: a vector drawn twice leaves the screen as it was.
#pragma once

#include <vector>

#include "adsdef.h"

namespace zyn::interaction {

// Draws the vector a-b in XOR ink; a vector of no length is not drawn (it would leave a dot).
void drawXor(const ads_point a, const ads_point b);

// A polyline preview: drawn once shows it, drawn again erases it.
struct XorPolyline {
  std::vector<std::vector<double>> points;  // each of three coordinates
  void add(const ads_point p) { points.push_back({p[0], p[1], p[2]}); }
  void draw() const;
};

}  // namespace zyn::interaction
