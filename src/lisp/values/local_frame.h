// Points between a local frame (origin, rotation and, for placing, two scales) and the world.
#pragma once

#include "adsdef.h"

namespace zyn::values {

// A frame for placing local points into the world. The cosine and sine are rounded to single
// precision, so placed points carry that rounding.
struct PlacingFrame {
  ads_point origin{};
  double cosine = 1.0;
  double sine = 0.0;
  double sx = 1.0;
  double sy = 1.0;
  bool mirrored = false;  // exactly one scale is positive: bulges change sign
};

// Unless keepScales, scales above 99 in size only say which axes are mirrored and become +-1.
PlacingFrame makePlacingFrame(bool keepScales, const ads_point origin, double angle, double sx,
                              double sy);
void placePoint(const PlacingFrame& frame, ads_point p);

// A frame for taking world points back into local ones (double precision).
struct TakingFrame {
  ads_point origin{};
  double cosine = 1.0;
  double sine = 0.0;
};

TakingFrame makeTakingFrame(const ads_point origin, double angle);
void takePoint(const TakingFrame& frame, ads_point p);

}  // namespace zyn::values
