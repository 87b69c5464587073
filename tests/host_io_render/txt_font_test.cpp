// The support folder's text font txt.shx (made by scripts/make_txt_font.py): read by the host's
// SHX reader, its glyphs' geometry, and the texts of a drawing's default style drawn with it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/entity_data.h"
#include "io/binary_file.h"
#include "io/drawing_picture.h"
#include "io/font_cache.h"
#include "io/shx_font.h"
#include "io/shx_shapes.h"
#include "platform/utf8.h"
#include "test_support.h"

namespace zyn::io {
namespace {

constexpr double kTol = 1e-9;

struct Pt {
  double x, y;
};

class TxtFont : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(readBinaryFile(ZYN_SOURCE_DIR "/support/txt.shx", bytes, &error)) << error;
    std::vector<std::string> problems;
    auto parsed = ShxFont::parse(std::move(bytes), problems);
    ASSERT_TRUE(parsed.has_value()) << (problems.empty() ? "" : problems[0]);
    EXPECT_TRUE(problems.empty()) << problems[0];
    font_ = std::move(*parsed);
  }

  // A glyph in grid units (one output unit per shape unit), from the pen at (0, 0).
  struct Drawn {
    bool found = false;
    std::vector<ShxStroke> strokes;
    PicturePoint pen;
    std::vector<std::string> problems;
  };
  Drawn draw(uint32_t code) const {
    Drawn d;
    d.found = drawShxGlyph(*font_, code, d.pen, {}, d.strokes, d.problems);
    return d;
  }

  std::optional<ShxFont> font_;
};

TEST_F(TxtFont, IsAShapesFontSixUnitsHigh) {
  EXPECT_EQ(font_->kind(), ShxKind::Shapes);
  EXPECT_EQ(font_->above(), 6);  // capitals stand 6 grid units above the baseline
}

TEST_F(TxtFont, EveryPrintableCharacterHasAGlyphInsideItsCell) {
  // Printable ASCII and the degree, plus-minus and diameter signs the host's %%d, %%p and %%c
  // codes name (127, 128, 129).
  for (uint32_t code = 32; code <= 129; ++code) {
    SCOPED_TRACE("character " + std::to_string(code));
    Drawn d = draw(code);
    ASSERT_TRUE(d.found);
    EXPECT_TRUE(d.problems.empty()) << d.problems[0];
    // The glyph ends on the baseline, one advance on: where the next character starts.
    EXPECT_GT(d.pen.x, 0);
    EXPECT_NEAR(d.pen.y, 0, kTol);
    // Only the space draws nothing.
    EXPECT_EQ(d.strokes.empty(), code == ' ');
    for (const ShxStroke& s : d.strokes) {
      for (const PicturePoint& p : s.points) {
        // A unit of space at least is left before the next character; nothing reaches below
        // the descenders (2 under the baseline) or more than a unit above the capitals.
        EXPECT_GE(p.x, -kTol);
        EXPECT_LE(p.x, d.pen.x - 1 + kTol);
        EXPECT_GE(p.y, -2 - kTol);
        EXPECT_LE(p.y, 7 + kTol);
      }
    }
  }
}

TEST_F(TxtFont, DigitsShareOneAdvanceSoThatFiguresLineUp) {
  for (char c = '0'; c <= '9'; ++c) EXPECT_NEAR(draw(c).pen.x, 6, kTol) << c;
}

struct GlyphCase {
  char c;
  std::vector<std::vector<Pt>> strokes;
  double advance;
  const char* why;
};

TEST_F(TxtFont, GlyphsAreTheStrokesOfTheGlyphTable) {
  std::vector<GlyphCase> cases = {
      {'L', {{{0, 6}, {0, 0}, {4, 0}}}, 6, "down the stem and along the 4-wide foot in one stroke"},
      {'1', {{{1, 5}, {2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}, 6, "flag and stem, then the foot"},
      {'T', {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}, 6, "the bar, then the stem from its middle"},
      {'y', {{{0, 4}, {2, 0}}, {{4, 4}, {1, -2}, {0, -2}}}, 6, "the long arm runs 2 under the baseline"},
      {'.', {{{0, 0}, {0, 0.5}}}, 2, "a dot is a half-unit tick: halves are drawn behind a divide-by-2"},
      {'i', {{{0, 4}, {0, 0}}, {{0, 5.5}, {0, 6}}}, 2, "x-high stem, dot above it"},
      {' ', {}, 5, "the space only advances"},
  };
  for (const GlyphCase& g : cases) {
    SCOPED_TRACE(std::string("glyph '") + g.c + "': " + g.why);
    Drawn d = draw(static_cast<uint8_t>(g.c));
    ASSERT_EQ(d.strokes.size(), g.strokes.size());
    for (size_t i = 0; i < g.strokes.size(); ++i) {
      ASSERT_EQ(d.strokes[i].points.size(), g.strokes[i].size()) << "stroke " << i;
      for (size_t j = 0; j < g.strokes[i].size(); ++j) {
        EXPECT_NEAR(d.strokes[i].points[j].x, g.strokes[i][j].x, kTol) << "stroke " << i << " point " << j;
        EXPECT_NEAR(d.strokes[i].points[j].y, g.strokes[i][j].y, kTol) << "stroke " << i << " point " << j;
      }
    }
    EXPECT_NEAR(d.pen.x, g.advance, kTol);
  }
}

TEST(TxtFontInDrawings, TheDefaultStyleDrawsTextsWithItFromTheSupportPath) {
  // The build's copy of the support folder is the host's support path; a new drawing's
  // Standard style names no font, which means txt.
  Host host(test::quietOptions());
  db::Database db;
  auto made = db::entmake(db, {{0, std::wstring(L"TEXT")}, {10, db::Point3{10, 20, 0}}, {40, 3.0},
                               {1, std::wstring(L"L1")}});
  ASSERT_TRUE(made.ok()) << toUtf8(made.message);
  FontCache fonts(host.platformSettings());
  Picture p = drawingPicture(db, fonts);
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  // Height 3 on a 6-high grid: half a drawing unit per grid unit, from (10, 20). "L" is one
  // stroke; "1" starts one advance (6 units, 3 drawing units) on and has two.
  std::vector<std::vector<Pt>> expected = {
      {{10, 23}, {10, 20}, {12, 20}},
      {{13.5, 22.5}, {14, 23}, {14, 20}},
      {{13.5, 20}, {14.5, 20}},
  };
  ASSERT_EQ(p.primitives.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(p.primitives[i].source, "TEXT");
    ASSERT_EQ(p.primitives[i].vertices.size(), expected[i].size()) << "stroke " << i;
    for (size_t j = 0; j < expected[i].size(); ++j) {
      EXPECT_NEAR(p.primitives[i].vertices[j].x, expected[i][j].x, kTol) << "stroke " << i << " point " << j;
      EXPECT_NEAR(p.primitives[i].vertices[j].y, expected[i][j].y, kTol) << "stroke " << i << " point " << j;
    }
  }
}

}  // namespace
}  // namespace zyn::io
