// Colours: the RGB of a drawing colour index, and RGB to and from hue, lightness and
// saturation in the integer arithmetic of the window system's colour dialog.
#include <algorithm>

#include "arxBaseTools.h"

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

int component(double value) { return std::clamp(static_cast<int>(kRgbMax * value), 0, kRgbMax); }

// The reals (0 to 1) of the indices 10 to 249: a hue sector and its fraction, a saturation by
// odd and even, a brightness by the last digit.
void hueIndex(int index, double& red, double& green, double& blue, double& v) {
  static const double kBrightness[] = {1.0, 0.65, 0.5, 0.3, 0.15};
  const int h = (index - 10) / 10, d = index % 10;
  const double x = h / 4.0;
  const int sector = static_cast<int>(x);
  const double f = x - sector;
  v = kBrightness[d / 2];
  const double s = d % 2 == 0 ? 1.0 : 0.5;
  const double a = s * (1 - f), c = s * f;
  switch (sector) {
    case 0: red = 1, green = 1 - a, blue = 1 - s; break;
    case 1: red = 1 - c, green = 1, blue = 1 - s; break;
    case 2: red = 1 - s, green = 1, blue = 1 - a; break;
    case 3: red = 1 - s, green = 1 - c, blue = 1; break;
    case 4: red = 1 - a, green = 1 - s, blue = 1; break;
    default: red = 1, green = 1 - s, blue = 1 - c; break;
  }
}

int hueToRgb(int p, int q, int h) {
  if (h < 0) h += kHlsMax;
  if (h > kHlsMax) h -= kHlsMax;
  if (h < kHlsMax / 6) return p + ((q - p) * h + kHlsMax / 12) / (kHlsMax / 6);
  if (h < kHlsMax / 2) return q;
  if (h < kHlsMax * 2 / 3) return p + ((q - p) * (kHlsMax * 2 / 3 - h) + kHlsMax / 12) / (kHlsMax / 6);
  return p;
}

}  // namespace

void KxColorIndexToRGB(int index, int& r, int& g, int& b) {
  static const double kFixed[10][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1},
                                       {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  double red = 1, green = 1, blue = 1, v = 1;
  if (index >= 0 && index <= 9) {
    red = kFixed[index][0], green = kFixed[index][1], blue = kFixed[index][2];
    v = index == 0 ? 0.0 : 1.0;
  } else if (index >= 10 && index <= 249) {
    hueIndex(index, red, green, blue, v);
  } else {
    v = 0.33 + (index - 250) * 0.134;
  }
  r = component(red * v);
  g = component(green * v);
  b = component(blue * v);
}

void RGBtoHLS(unsigned long rgb, unsigned short& hue, unsigned short& lum, unsigned short& sat) {
  const int red = static_cast<int>(rgb & 0xff), green = static_cast<int>((rgb >> 8) & 0xff),
            blue = static_cast<int>((rgb >> 16) & 0xff);
  const int max = std::max({red, green, blue}), min = std::min({red, green, blue});
  lum = static_cast<unsigned short>(((max + min) * kHlsMax + kRgbMax) / (2 * kRgbMax));
  if (max == min) {
    sat = 0;
    hue = kUndefinedHue;
    return;
  }
  if (lum <= kHlsMax / 2)
    sat = static_cast<unsigned short>(((max - min) * kHlsMax + (max + min) / 2) / (max + min));
  else
    sat = static_cast<unsigned short>(((max - min) * kHlsMax + (2 * kRgbMax - max - min) / 2) /
                                      (2 * kRgbMax - max - min));
  const int d = max - min;
  const int rDelta = ((max - red) * (kHlsMax / 6) + d / 2) / d;
  const int gDelta = ((max - green) * (kHlsMax / 6) + d / 2) / d;
  const int bDelta = ((max - blue) * (kHlsMax / 6) + d / 2) / d;
  int h = 0;
  if (red == max) h = bDelta - gDelta;
  else if (green == max) h = kHlsMax / 3 + rDelta - bDelta;
  else h = kHlsMax * 2 / 3 + gDelta - rDelta;
  if (h < 0) h += kHlsMax;
  if (h > kHlsMax) h -= kHlsMax;
  hue = static_cast<unsigned short>(h);
}

void HLStoRGB(unsigned short hue, unsigned short lum, unsigned short sat, unsigned short& r, unsigned short& g,
              unsigned short& b) {
  if (sat == 0) {
    r = g = b = static_cast<unsigned short>(lum * kRgbMax / kHlsMax);
    return;
  }
  const int l = lum, s = sat;
  const int m2 = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax
                                  : l + s - (l * s + kHlsMax / 2) / kHlsMax;
  const int m1 = 2 * l - m2;
  const auto scaled = [](int v) { return static_cast<unsigned short>((v * kRgbMax + kHlsMax / 2) / kHlsMax); };
  r = scaled(hueToRgb(m1, m2, hue + kHlsMax / 3));
  g = scaled(hueToRgb(m1, m2, hue));
  b = scaled(hueToRgb(m1, m2, hue - kHlsMax / 3));
}
