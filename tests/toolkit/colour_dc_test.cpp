// The colour conversions, and lines, arcs and circles on a device context: what reaches the
// device, and the picture drawn of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "afxwin.h"
#include "arxBaseTools.h"
#include "io/device_context_picture.h"
#include "io/picture_writer.h"
#include "platform/device_context.h"
#include "test_support.h"

namespace zyn::test {
namespace {

using platform::DrawnShape;

TEST(ColourIndex, TheTableRows) {
  struct Row {
    int index, r, g, b;
  };
  // Rows worked out from the rule: 1-9 fixed (8 and 9 white); 10-249 hue sector, saturation by
  // odd/even, brightness 1, 0.65, 0.5, 0.3, 0.15 by the last digit; 250-255 greys 0.33 + 0.134 k;
  // each component truncated from 255 x value.
  const Row rows[] = {
      {0, 0, 0, 0},       {1, 255, 0, 0},      {2, 255, 255, 0},   {5, 0, 0, 255},     {7, 255, 255, 255},
      {8, 255, 255, 255}, {9, 255, 255, 255},  {10, 255, 0, 0},    {11, 255, 127, 127}, {12, 165, 0, 0},
      {13, 165, 82, 82},  {14, 127, 0, 0},     {16, 76, 0, 0},     {18, 38, 0, 0},     {19, 38, 19, 19},
      {20, 255, 63, 0},   {21, 255, 159, 127}, {40, 255, 191, 0},  {50, 255, 255, 0},  {90, 0, 255, 0},
      {130, 0, 255, 255}, {170, 0, 0, 255},    {210, 255, 0, 255}, {240, 255, 0, 63},  {249, 38, 19, 23},
      {250, 84, 84, 84},  {251, 118, 118, 118}, {252, 152, 152, 152}, {253, 186, 186, 186},
      {254, 220, 220, 220}, {255, 255, 255, 255},
  };
  for (const Row& row : rows) {
    int r = -1, g = -1, b = -1;
    KxColorIndexToRGB(row.index, r, g, b);
    EXPECT_EQ(r, row.r) << "index " << row.index;
    EXPECT_EQ(g, row.g) << "index " << row.index;
    EXPECT_EQ(b, row.b) << "index " << row.index;
  }
}

TEST(ColourIndex, OutsideTheRangeComponentsAreHeldToBytes) {
  int r = 0, g = 0, b = 0;
  KxColorIndexToRGB(300, r, g, b);  // grey 0.33 + 50 x 0.134 = 7.03: far above white
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
  KxColorIndexToRGB(-1, r, g, b);  // 0.33 - 251 x 0.134: below black
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
}

unsigned long rgb(int r, int g, int b) { return unsigned(r) | unsigned(g) << 8 | unsigned(b) << 16; }

TEST(HueLightnessSaturation, FromRgb) {
  struct Case {
    unsigned long rgb;
    int hue, lum, sat;
    const char* why;
  };
  const Case cases[] = {
      {rgb(255, 0, 0), 0, 120, 240, "pure red: lum (255 x 240 + 255) / 510 = 120, full saturation"},
      {rgb(128, 128, 128), 160, 120, 0, "a grey: the undefined hue; lum (256 x 240 + 255) / 510 = 120"},
      {rgb(0, 0, 0), 160, 0, 0, "black: lum 255 / 510 = 0"},
      {rgb(255, 50, 100), 230, 144, 240, "red max: hue Bdelta - Gdelta = 26 - 36 = -10, + 240"},
      {rgb(0, 255, 0), 80, 120, 240, "green max: 80 + Rdelta - Bdelta = 80"},
      {rgb(0, 0, 255), 160, 120, 240, "blue max: 160 + Gdelta - Rdelta = 160"},
      {rgb(255, 255, 0), 40, 120, 240, "red wins the tie with green: 0 - 0 + Bdelta 40"},
      {rgb(255, 0, 0) | 0xff000000ul, 0, 120, 240, "bits 24 to 31 are not read"},
  };
  for (const Case& c : cases) {
    unsigned short h = 999, l = 999, s = 999;
    RGBtoHLS(c.rgb, h, l, s);
    EXPECT_EQ(h, c.hue) << c.why;
    EXPECT_EQ(l, c.lum) << c.why;
    EXPECT_EQ(s, c.sat) << c.why;
  }
}

TEST(HueLightnessSaturation, ToRgb) {
  struct Case {
    int hue, lum, sat, r, g, b;
    const char* why;
  };
  const Case cases[] = {
      {0, 120, 240, 255, 0, 0, "full red"},
      {0, 240, 0, 255, 255, 255, "no saturation: lum x 255 / 240 each"},
      {160, 60, 0, 63, 63, 63, "a grey: 60 x 255 / 240 = 63"},
      {230, 144, 240, 255, 51, 102, "the colour (255, 50, 100) comes back within rounding"},
      {80, 120, 240, 0, 255, 0, "full green"},
  };
  for (const Case& c : cases) {
    unsigned short r = 999, g = 999, b = 999;
    HLStoRGB(c.hue, c.lum, c.sat, r, g, b);
    EXPECT_EQ(r, c.r) << c.why;
    EXPECT_EQ(g, c.g) << c.why;
    EXPECT_EQ(b, c.b) << c.why;
  }
}

class DeviceContextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dc_.CreateCompatibleDC(nullptr)); }
  const std::vector<DrawnShape>& shapes() { return platform::drawnShapes(dc_.m_hDC); }
  CDC dc_;
};

void expectShape(const DrawnShape& s, DrawnShape::Kind kind, std::vector<int> numbers, const char* why) {
  EXPECT_EQ(s.kind, kind) << why;
  const std::vector<int> got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
  numbers.resize(8, 0);
  EXPECT_EQ(got, numbers) << why;
}

TEST_F(DeviceContextTest, WhatReachesTheDevice) {
  KxDCLine(&dc_, AcGePoint3d(1.9, -1.9, 5), AcGePoint3d(30.7, 40.2, 0));
  KxDCCircle(&dc_, AcGePoint3d(100, 100, 0), 10);
  KxDCArc(&dc_, AcGePoint3d(100, 100, 0), 10, 0, M_PI / 2);
  KxDCArc(&dc_, AcGePoint3d(50.5, 60.5, 0), 20, M_PI, 3 * M_PI / 2);
  ASSERT_EQ(shapes().size(), 4u);
  expectShape(shapes()[0], DrawnShape::Kind::Line, {1, -1, 30, 40}, "truncated toward zero, z ignored");
  expectShape(shapes()[1], DrawnShape::Kind::Ellipse, {90, 110, 110, 90}, "left, top, right, bottom");
  expectShape(shapes()[2], DrawnShape::Kind::Arc, {110, 110, 90, 90, 110, 100, 100, 110},
              "corners centre +-(r, r), then the radial points at 0 and a quarter turn");
  // Corners (70.5, 80.5) and (30.5, 40.5); start at pi: (30.5, 60.5); end at 3/2 pi: (50.5, 40.5).
  expectShape(shapes()[3], DrawnShape::Kind::Arc, {70, 80, 30, 40, 30, 60, 50, 40}, "each value truncated");
  // The line left the current position at its end.
  const CPoint at = dc_.MoveTo(0, 0);
  EXPECT_EQ(at.x, 30);
  EXPECT_EQ(at.y, 40);
}

TEST_F(DeviceContextTest, ArcCornersAreExact) {
  // A radius of 80 about 100 gives 180 and 20; the polar construction along the diagonal lands a
  // hair below 20, which would truncate to 19.
  KxDCArc(&dc_, AcGePoint3d(100, 100, 0), 80, 0, M_PI);
  ASSERT_EQ(shapes().size(), 1u);
  expectShape(shapes()[0], DrawnShape::Kind::Arc, {180, 180, 20, 20, 180, 100, 20, 100}, "exact corners");
}

TEST_F(DeviceContextTest, APictureOfTheShapes) {
  KxDCLine(&dc_, AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0));
  KxDCLine(&dc_, AcGePoint3d(200, 0, 0), AcGePoint3d(200, 200, 0));
  KxDCCircle(&dc_, AcGePoint3d(100, 100, 0), 50);
  KxDCArc(&dc_, AcGePoint3d(100, 100, 0), 80, 0, M_PI / 2);
  const io::Picture picture = io::pictureOfDrawnShapes(shapes());
  ASSERT_EQ(picture.primitives.size(), 4u);
  // Device y runs down; the picture's y up: the device point (200, 200) is at (200, -200).
  EXPECT_EQ(picture.primitives[1].vertices.back().y, -200);
  // Every point of the circle is 50 from its centre (100, -100).
  for (const io::PathVertex& v : picture.primitives[2].vertices)
    EXPECT_NEAR(std::hypot(v.x - 100, v.y + 100), 50, 1e-9);
  // The arc goes counter-clockwise as the screen shows it, from the radial through (180, 100) to
  // the one through (100, 180), which is below the centre on the screen: three quarters of a turn,
  // over the top of the screen.
  const std::vector<io::PathVertex>& arc = picture.primitives[3].vertices;
  EXPECT_NEAR(arc.front().x, 180, 1e-9);
  EXPECT_NEAR(arc.front().y, -100, 1e-9);
  EXPECT_NEAR(arc.back().x, 100, 1e-9);
  EXPECT_NEAR(arc.back().y, -180, 1e-9);
  const io::PathVertex& middle = arc[arc.size() / 2];  // 135 degrees past the start: up and left
  EXPECT_NEAR(middle.x, 100 - 80 / std::sqrt(2.0), 1.0);
  EXPECT_NEAR(middle.y, -100 + 80 / std::sqrt(2.0), 1.0);
  TempDir dir;
  const std::string png = (dir / "dc.png").string();
  std::string error;
  ASSERT_TRUE(io::writePicture(picture, png, platform::PlatformSettings{}, &error)) << error;
  const std::string bytes = readFile(png);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  if (const char* keep = std::getenv("ZYN_KEEP_PICTURES")) std::filesystem::copy_file(png, std::string(keep) + "/dc.png", std::filesystem::copy_options::overwrite_existing);
}

TEST(DeviceContext, ANullHandleDrawsNothing) {
  CDC unattached;
  EXPECT_FALSE(unattached.LineTo(5, 5));
  EXPECT_FALSE(unattached.Ellipse(0, 0, 5, 5));
  EXPECT_TRUE(platform::drawnShapes(unattached.m_hDC).empty());
  EXPECT_FALSE(unattached.DeleteDC());
}

}  // namespace
}  // namespace zyn::test
