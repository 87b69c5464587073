// Drawings another program wrote (ezdxf, through picture_drawings.py) as the pictures render
// makes of them: a hatched plan, wrapped and columned texts, curves, a paper layout, Chinese.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "db/database.h"
#include "io/dxf_file.h"
#include "io/font_cache.h"
#include "io/render.h"
#include "platform/utf8.h"
#include "test_support.h"

namespace zyn::io {
namespace {

constexpr double kTol = 1e-6;

class DrawingsFromEzdxf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempDir();
    std::string command = std::string(ZYN_EZDXF_PYTHON) + " " + ZYN_SOURCE_DIR +
                          "/tests/host_io_render/picture_drawings.py " + folder_->path().string();
    made_ = !std::string(ZYN_EZDXF_PYTHON).empty() && std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(made_) << "no Python that imports ezdxf (install python3-ezdxf), or the drawings could not be made";
    HostOptions options = test::quietOptions();
    options.support = {std::string(ZYN_SOURCE_DIR) + "/support"};
    host_ = std::make_unique<Host>(options);
  }
  Picture render(const std::string& name) {
    std::string error;
    auto drawing = readDxfFile((*folder_ / (name + ".dxf")).string(), "GBK", &error);
    EXPECT_TRUE(drawing) << error;
    if (!drawing) return {};
    return renderDrawing(*drawing, host_->platformSettings());
  }

  static test::TempDir* folder_;
  static bool made_;
  std::unique_ptr<Host> host_;
};
test::TempDir* DrawingsFromEzdxf::folder_ = nullptr;
bool DrawingsFromEzdxf::made_ = false;

std::vector<const Primitive*> of(const Picture& p, const std::string& source, int colour = -1) {
  std::vector<const Primitive*> out;
  for (const Primitive& q : p.primitives)
    if (q.source == source && (colour < 0 || q.colour == colour)) out.push_back(&q);
  return out;
}

void expectPoint(const PathVertex& v, double x, double y) {
  EXPECT_NEAR(v.x, x, kTol);
  EXPECT_NEAR(v.y, y, kTol);
}

TEST_F(DrawingsFromEzdxf, HatchedPlanWithAnIsland) {
  Picture p = render("plan");
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  // ANSI31 in the 10 x 10 room, as ezdxf writes its lines: five lines 3.175 apart at 45
  // degrees (y - x = k * 4.490128, k = -2 .. 2); the middle one, y = x, is cut by the column
  // (3,3)-(7,7), which the others pass beside.
  auto lines = of(p, "HATCH", 1);
  ASSERT_EQ(lines.size(), 6u);
  const double step = 3.175 * std::sqrt(2.0);
  expectPoint(lines[0]->vertices[0], 2 * step, 0);
  expectPoint(lines[2]->vertices[0], 0, 0);
  expectPoint(lines[2]->vertices[1], 3, 3);
  expectPoint(lines[3]->vertices[0], 7, 7);
  expectPoint(lines[3]->vertices[1], 10, 10);
  expectPoint(lines[5]->vertices[1], 10 - 2 * step, 10);
  // The solid square is one fill of its four corners.
  auto solid = of(p, "HATCH", 5);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0]->kind, PrimitiveKind::Fill);
  EXPECT_EQ(solid[0]->vertices.size(), 4u);
  // The solid ring is one fill of both paths, the hole's four corners a ring of their own.
  auto ring = of(p, "HATCH", 4);
  ASSERT_EQ(ring.size(), 1u);
  ASSERT_EQ(ring[0]->vertices.size(), 8u);
  EXPECT_EQ(ring[0]->rings, (std::vector<size_t>{4}));
  expectPoint(ring[0]->vertices[4], 24, 2);
  // Crossed lines round a round column: pieces at 45 and 135 degrees, none of them inside the
  // column (radius 2 about (37,4); its edge is drawn as a polygon of 64 sides, whose sides
  // lie within 2 (1 - cos(pi/64)) of the circle).
  auto crossed = of(p, "HATCH", 6);
  ASSERT_FALSE(crossed.empty());
  bool rising = false, falling = false;
  for (const Primitive* c : crossed) {
    ASSERT_EQ(c->vertices.size(), 2u);
    const PathVertex &a = c->vertices[0], &b = c->vertices[1];
    const double slope = (b.y - a.y) / (b.x - a.x);
    rising |= std::fabs(slope - 1) < 1e-6, falling |= std::fabs(slope + 1) < 1e-6;
    for (double f : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const double x = a.x + f * (b.x - a.x), y = a.y + f * (b.y - a.y);
      EXPECT_GE(std::hypot(x - 37, y - 4), 2 - 2 * (1 - std::cos(std::numbers::pi / 64)) - 1e-9);
    }
  }
  EXPECT_TRUE(rising && falling);
  // Brick courses: every piece inside the wall (12,4)-(20,10), horizontal or vertical.
  auto bricks = of(p, "HATCH", 3);
  ASSERT_FALSE(bricks.empty());
  for (const Primitive* b : bricks) {
    ASSERT_EQ(b->vertices.size(), 2u);
    const PathVertex &a = b->vertices[0], &c = b->vertices[1];
    EXPECT_TRUE(std::fabs(a.x - c.x) < kTol || std::fabs(a.y - c.y) < kTol);
    for (const PathVertex& v : b->vertices) {
      EXPECT_GE(v.x, 12 - kTol);
      EXPECT_LE(v.x, 20 + kTol);
      EXPECT_GE(v.y, 4 - kTol);
      EXPECT_LE(v.y, 10 + kTol);
    }
  }
}

TEST_F(DrawingsFromEzdxf, CurvesAndAConstructionLine) {
  Picture p = render("curves");
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  auto ellipses = of(p, "ELLIPSE");
  ASSERT_EQ(ellipses.size(), 2u);
  for (const PathVertex& v : ellipses[0]->vertices) EXPECT_NEAR(v.x * v.x / 100 + v.y * v.y / 25, 1, 1e-9);
  auto splines = of(p, "SPLINE");
  ASSERT_EQ(splines.size(), 2u);
  // The first goes through its fit points; the clamped one starts and ends on its end control points.
  for (auto [x, y] : {std::pair{0.0, 20.0}, {10.0, 30.0}, {20.0, 20.0}, {30.0, 30.0}}) {
    bool through = false;
    for (const PathVertex& v : splines[0]->vertices) through |= std::hypot(v.x - x, v.y - y) < 1e-6;
    EXPECT_TRUE(through) << x << "," << y;
  }
  expectPoint(splines[1]->vertices.front(), 0, 40);
  expectPoint(splines[1]->vertices.back(), 30, 50);
  // The construction line through (15,-20) along y spans the rest: from the line at y = -20
  // to the clamped spline's end at y = 50.
  auto xline = of(p, "XLINE");
  ASSERT_EQ(xline.size(), 1u);
  expectPoint(xline[0]->vertices[0], 15, -20);
  expectPoint(xline[0]->vertices[1], 15, 50);
  // The image's frame, 640 x 480 pixels of 0.01 from (-20, 0), with the name of its file
  // (no folder) drawn inside it. ezdxf gives it the clip rectangle of its whole frame, which
  // starts at the top left pixel's corner.
  auto image = of(p, "IMAGE");
  ASSERT_GE(image.size(), 2u);
  EXPECT_TRUE(image[0]->closed);
  ASSERT_EQ(image[0]->vertices.size(), 4u);
  expectPoint(image[0]->vertices[0], -20, 4.8);
  expectPoint(image[0]->vertices[2], -13.6, 0);
  for (size_t i = 1; i < image.size(); ++i)
    for (const PathVertex& v : image[i]->vertices) {
      EXPECT_GT(v.x, -20);
      EXPECT_LT(v.x, -13.6);
      EXPECT_GT(v.y, 0);
      EXPECT_LT(v.y, 4.8);
    }
}

TEST_F(DrawingsFromEzdxf, MultilineTextsWrappedAndInColumns) {
  Picture p = render("mtext");
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  auto strokes = of(p, "MTEXT");
  ASSERT_FALSE(strokes.empty());
  // The wrapped text (width 20 from x = 0) stays inside its box; the columns (15 wide, gutter
  // 3, from x = 30) put the second column's text at x = 48 and beyond.
  bool secondColumn = false;
  double lowest = 0;
  for (const Primitive* s : strokes) {
    for (const PathVertex& v : s->vertices) {
      if (v.x < 25) {
        EXPECT_LE(v.x, 20 + kTol);
        lowest = std::min(lowest, v.y);
      } else {
        EXPECT_TRUE(v.x <= 45 + kTol || v.x >= 48 - kTol) << v.x;  // nothing in the gutter
        secondColumn |= v.x >= 48 - kTol;
      }
    }
  }
  EXPECT_TRUE(secondColumn);
  // The 43 characters at height 2.5 would be some 100 long on one line: wrapped, they take
  // more than two lines, each 5/3 of 2.5 below the one above.
  EXPECT_LT(lowest, -2.5 - 2 * 2.5 * 5 / 3);
}

TEST_F(DrawingsFromEzdxf, PaperLayoutShowsTheSheetAndItsViewports) {
  Picture p = render("layout");
  // The model space's circle (centre 0,0, radius 5) shows only through the viewports, each
  // with its view centre (0,0) on the viewport's centre, scaled by the viewport's height over
  // its view height: 120 / 20 = 6 and 200 / 40 = 5.
  auto circles = of(p, "CIRCLE");
  ASSERT_EQ(circles.size(), 2u);
  expectPoint(circles[0]->vertices[0], 110, 150);
  EXPECT_NEAR(circles[0]->radius, 30, kTol);
  expectPoint(circles[1]->vertices[0], 320, 150);
  EXPECT_NEAR(circles[1]->radius, 25, kTol);
  auto frames = of(p, "VIEWPORT");
  ASSERT_EQ(frames.size(), 2u);
  // Centre (110,150) size 180 x 120; centre (320,150) size 160 x 200.
  expectPoint(frames[0]->vertices[0], 20, 90);
  expectPoint(frames[0]->vertices[2], 200, 210);
  expectPoint(frames[1]->vertices[0], 240, 50);
  expectPoint(frames[1]->vertices[2], 400, 250);
  EXPECT_EQ(of(p, "LWPOLYLINE").size(), 1u);
}

// The families fontconfig lists as holding the character.
std::string familiesWith(const char* codepoint) {
  std::string out;
  std::string command = std::string("fc-list ':charset=") + codepoint + "' family";
  if (FILE* f = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, f)) out += buffer;
    pclose(f);
  }
  return out;
}

TEST_F(DrawingsFromEzdxf, ChineseTextInASystemFont) {
  const std::string families = familiesWith("5efa");  // 建
  if (families.empty()) GTEST_SKIP() << "no font of this machine holds Chinese (install fonts-wqy-microhei)";
  Picture p = render("chinese");
  auto texts = of(p, "TEXT");
  ASSERT_EQ(texts.size(), 2u);
  const PictureText& title = texts[0]->text;
  EXPECT_EQ(title.text, "建筑平面图");
  EXPECT_NEAR(title.height, 5, kTol);
  expectPoint(texts[0]->vertices[0], 0, 0);
  EXPECT_NE(families.find(title.fontFamily), std::string::npos) << title.fontFamily << " does not hold 建";
  EXPECT_EQ(texts[1]->text.text, "一层 1:100");
  EXPECT_NEAR(texts[1]->text.height, 3, kTol);
  // Said once a style: the missing SHX font of HZ, the TrueType font SONG names.
  ASSERT_EQ(p.problems.size(), 2u);
  EXPECT_EQ(p.problems[0], "text in style HZ drawn with system font " + title.fontFamily + ": font nosuch.shx not found");
  EXPECT_EQ(p.problems[1], "text in style SONG drawn with system font " + texts[1]->text.fontFamily +
                               ": font simsun.ttf not found");
}

}  // namespace
}  // namespace zyn::io
