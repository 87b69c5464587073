// Angles in radians as the database's geometry keeps them.
#pragma once

#include <cmath>
#include <numbers>

namespace zyn::db {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The same direction in [0, 2 pi).
inline double normalisedAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace zyn::db
