// The colour-index table: seven named colours, two greys, 240 hue shades and six greys.
#include "io/aci_colours.h"

#include <cmath>

namespace zyn::io {
namespace {

Rgb fromHsv(double hueDegrees, double saturation, double value) {
  double c = value * saturation;
  double h = std::fmod(hueDegrees, 360.0) / 60.0;
  double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  double m = value - c;
  auto channel = [&](double v) { return static_cast<uint8_t>(std::lround((v + m) * 255.0)); };
  return {channel(r), channel(g), channel(b)};
}

}  // namespace

Rgb aciColour(int index) {
  static const Rgb named[10] = {{0, 0, 0},       {255, 0, 0},   {255, 255, 0},
                                {0, 255, 0},     {0, 255, 255}, {0, 0, 255},
                                {255, 0, 255},   {0, 0, 0},     {128, 128, 128},
                                {192, 192, 192}};
  if (index < 1 || index > 255) index = 7;
  if (index < 10) return named[index];
  if (index >= 250) {
    static const uint8_t greys[6] = {51, 91, 132, 173, 214, 255};
    uint8_t v = greys[index - 250];
    return {v, v, v};
  }
  // 10-249: 24 hues 15 degrees apart, ten shades each. The last digit picks the brightness
  // (pairs 0-1 brightest down to 8-9 darkest); odd digits are the pale form of the even one.
  int hue = (index - 10) / 10;
  int shade = index % 10;
  static const double values[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  return fromHsv(hue * 15.0, (shade % 2) ? 0.5 : 1.0, values[shade / 2]);
}

}  // namespace zyn::io
