// The host's SHX reader and shape interpreter: each kind of shape byte, subshapes, the three
// file layouts, text through a small and a big font, and damaged fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "file_builders.h"
#include "io/shx_font.h"
#include "io/shx_shapes.h"
#include "io/shx_text.h"
#include "test_support.h"

namespace zyn::io {
namespace {

using test::Bytes;
using test::GlyphDef;

constexpr double kTol = 1e-9;

ShxFont mustParse(Bytes bytes) {
  std::vector<std::string> problems;
  auto font = ShxFont::parse(std::move(bytes), problems);
  EXPECT_TRUE(font.has_value()) << (problems.empty() ? "" : problems[0]);
  return font ? std::move(*font) : *ShxFont::parse(test::shapesFont(1, {}), problems);
}

struct Drawn {
  std::vector<ShxStroke> strokes;
  PicturePoint pen;
  std::vector<std::string> problems;
};

// Glyph 'A' of a shapes font one unit high, so that shape units are output units.
Drawn draw(const Bytes& shape, bool vertical = false, std::vector<GlyphDef> more = {}) {
  more.push_back({'A', shape});
  ShxFont font = mustParse(test::shapesFont(1, more));
  Drawn d;
  ShxGlyphOptions options;
  options.vertical = vertical;
  EXPECT_TRUE(drawShxGlyph(font, 'A', d.pen, options, d.strokes, d.problems));
  return d;
}

struct Pt {
  double x, y;
};

void expectStrokes(const Drawn& d, const std::vector<std::vector<Pt>>& expected) {
  ASSERT_EQ(d.strokes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(d.strokes[i].points.size(), expected[i].size()) << "stroke " << i;
    for (size_t j = 0; j < expected[i].size(); ++j) {
      EXPECT_NEAR(d.strokes[i].points[j].x, expected[i][j].x, kTol) << "stroke " << i << " point " << j;
      EXPECT_NEAR(d.strokes[i].points[j].y, expected[i][j].y, kTol) << "stroke " << i << " point " << j;
    }
  }
}

struct StraightCase {
  const char* name;
  Bytes shape;
  std::vector<std::vector<Pt>> strokes;
  Pt pen;
};

TEST(ShxShapes, StraightMovementsPenAndStack) {
  std::vector<StraightCase> cases = {
      // A vector byte: length in the high nibble, direction in the low one.
      {"vector up", {1, 0x14}, {{{0, 0}, {0, 1}}}, {0, 1}},
      {"vector 2 in direction 2 (45 degrees)", {1, 0x22}, {{{0, 0}, {2, 2}}}, {2, 2}},
      {"vector 2 in direction 9 (one step left, half down)", {1, 0x29}, {{{0, 0}, {-2, -1}}}, {-2, -1}},
      {"vector 15 in direction 13", {1, 0xFD}, {{{0, 0}, {7.5, -15}}}, {7.5, -15}},
      // A character starts with the pen down.
      {"pen starts down", {0x10}, {{{0, 0}, {1, 0}}}, {1, 0}},
      {"pen lifted first", {2, 0x10, 1, 0x14}, {{{1, 0}, {1, 1}}}, {1, 1}},
      {"pen up between", {1, 0x10, 2, 0x10, 1, 0x10}, {{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}}, {3, 0}},
      {"code 8 move", {1, 8, 3, uint8_t(-4)}, {{{0, 0}, {3, -4}}}, {3, -4}},
      {"code 9 moves until 0,0", {1, 9, 1, 0, 0, 2, 0, 0, 0x10}, {{{0, 0}, {1, 0}, {1, 2}, {2, 2}}}, {2, 2}},
      // Code 4 multiplies and code 3 divides the scale for the rest of the character.
      {"scale", {4, 6, 3, 2, 1, 0x10}, {{{0, 0}, {3, 0}}}, {3, 0}},
      // Pop moves the pen back without drawing; the next movement starts a new stroke.
      {"push and pop", {1, 5, 0x14, 6, 0x10}, {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}}, {1, 0}},
      // Code 14: in horizontal text the next command (with its operands) is passed over.
      {"vertical-only command skipped", {1, 14, 8, 5, 5, 0x10}, {{{0, 0}, {1, 0}}}, {1, 0}},
      {"vertical-only code 9 skipped whole", {14, 9, 1, 1, 2, 2, 0, 0, 1, 0x10}, {{{0, 0}, {1, 0}}}, {1, 0}},
      // Code 15 does nothing.
      {"code 15", {1, 15, 0x10}, {{{0, 0}, {1, 0}}}, {1, 0}},
  };
  for (const StraightCase& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn d = draw(c.shape);
    expectStrokes(d, c.strokes);
    EXPECT_NEAR(d.pen.x, c.pen.x, kTol);
    EXPECT_NEAR(d.pen.y, c.pen.y, kTol);
    EXPECT_TRUE(d.problems.empty());
  }
}

TEST(ShxShapes, VerticalTextCarriesOutTheVerticalOnlyCommands) {
  Drawn d = draw({1, 14, 8, 5, 5, 0x10}, true);
  expectStrokes(d, {{{0, 0}, {5, 5}, {6, 5}}});
}

// The point of the strokes farthest in a direction, to see which way an arc went.
Pt extreme(const Drawn& d, double dx, double dy) {
  Pt best{0, 0};
  double bestValue = -1e300;
  for (const ShxStroke& s : d.strokes)
    for (const PicturePoint& p : s.points)
      if (p.x * dx + p.y * dy > bestValue) bestValue = p.x * dx + p.y * dy, best = {p.x, p.y};
  return best;
}

double distance(Pt a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

TEST(ShxShapes, OctantArcs) {
  // Radius 2, starting in octant 0 (the pen is the arc's point at 0 degrees, so the centre is
  // at (-2, 0)), four octants: half a circle to (-4, 0).
  Drawn ccw = draw({1, 10, 2, 0x04});
  EXPECT_NEAR(ccw.pen.x, -4, kTol);
  EXPECT_NEAR(ccw.pen.y, 0, kTol);
  EXPECT_NEAR(extreme(ccw, 0, 1).y, 2, 1e-6);  // counter-clockwise passes over the top
  for (const PicturePoint& p : ccw.strokes.at(0).points) EXPECT_NEAR(std::hypot(p.x + 2, p.y), 2, 1e-9);
  // The sign bit turns it clockwise: under the centre.
  Drawn cw = draw({1, 10, 2, 0x84});
  EXPECT_NEAR(cw.pen.x, -4, kTol);
  EXPECT_NEAR(extreme(cw, 0, -1).y, -2, 1e-6);
  // Octant count 0 is the full circle, back to the start.
  Drawn full = draw({1, 10, 3, 0x20});
  EXPECT_NEAR(full.pen.x, 0, 1e-9);
  EXPECT_NEAR(full.pen.y, 0, 1e-9);
  // Starting in octant 2 the pen is the circle's top point: the centre is 3 below it.
  EXPECT_NEAR(extreme(full, 1, 0).x, 3, 1e-6);
  EXPECT_NEAR(extreme(full, 0, -1).y, -6, 1e-6);
}

TEST(ShxShapes, FractionalArcRunsFromOffsetToOffset) {
  // Radius 3, counter-clockwise, starting in octant 1 and touching two octants; the offsets are
  // in 256ths of an octant from the start of octants 1 and 2: 45 + 56 * 45/256 to
  // 90 + 28 * 45/256 degrees.
  Drawn d = draw({1, 11, 56, 28, 0, 3, 0x12});
  double start = (45 + 56 * 45.0 / 256) * std::numbers::pi / 180;
  double end = (90 + 28 * 45.0 / 256) * std::numbers::pi / 180;
  double cx = -3 * std::cos(start), cy = -3 * std::sin(start);
  EXPECT_NEAR(d.pen.x, cx + 3 * std::cos(end), 1e-9);
  EXPECT_NEAR(d.pen.y, cy + 3 * std::sin(end), 1e-9);
}

TEST(ShxShapes, BulgeArcs) {
  // Bulge 127 is a half circle; positive turns counter-clockwise, so going right it passes
  // below the chord.
  Drawn down = draw({1, 12, 4, 0, 127});
  EXPECT_NEAR(down.pen.x, 4, kTol);
  EXPECT_NEAR(down.pen.y, 0, kTol);
  Pt low = extreme(down, 0, -1);
  EXPECT_NEAR(low.x, 2, 1e-6);
  EXPECT_NEAR(low.y, -2, 1e-6);
  Drawn up = draw({1, 12, 4, 0, uint8_t(-127)});
  EXPECT_NEAR(extreme(up, 0, 1).y, 2, 1e-6);
  // Bulge 0 is straight.
  expectStrokes(draw({1, 12, 4, 0, 0}), {{{0, 0}, {4, 0}}});
  // Code 13: arcs until 0,0; here two half circles make an S to (8, 0).
  Drawn s = draw({1, 13, 4, 0, 127, 4, 0, uint8_t(-127), 0, 0});
  EXPECT_NEAR(s.pen.x, 8, kTol);
  EXPECT_NEAR(extreme(s, 0, -1).x, 2, 1e-6);
  EXPECT_NEAR(extreme(s, 0, 1).x, 6, 1e-6);
  for (const PicturePoint& p : s.strokes.at(0).points) {
    double r = p.x <= 4 ? distance({p.x, p.y}, 2, 0) : distance({p.x, p.y}, 6, 0);
    EXPECT_NEAR(r, 2, 1e-9);
  }
}

TEST(ShxShapes, SubshapeSharesPenAndStroke) {
  // 'A' draws right and calls 'B', which draws up: one stroke, as the pen stays down.
  Drawn d = draw({1, 0x10, 7, 'B', 0x10}, false, {{'B', {0x14}}});
  expectStrokes(d, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}});
}

TEST(ShxShapes, BadGlyphsEndWithAMessageAndKeepWhatWasDrawn) {
  struct Bad {
    const char* name;
    Bytes shape;
    std::vector<GlyphDef> more;
    const char* problem;
  };
  std::vector<Bad> cases = {
      // 'A' calls itself: the nesting is bounded.
      {"subshape calls itself", {1, 0x10, 7, 'A'}, {}, "nest too deep"},
      {"missing subshape", {1, 0x10, 7, 'Q'}, {}, "subshape 81 is missing"},
      // The end code added by the builder is read as dy; then the bytes run out.
      {"cut short", {1, 0x10, 8, 5}, {}, "cut short"},
      {"stack popped when empty", {1, 0x10, 6}, {}, "popped when empty"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn d = draw(c.shape, false, c.more);
    ASSERT_FALSE(d.strokes.empty());
    EXPECT_GE(d.strokes[0].points.size(), 2u);  // the first movement was drawn
    ASSERT_FALSE(d.problems.empty());
    EXPECT_NE(d.problems[0].find(c.problem), std::string::npos) << d.problems[0];
  }
  // A self-call is drawn kShxMaxSubshapeDepth times at most.
  Drawn loop = draw({1, 0x10, 7, 'A'});
  EXPECT_LE(loop.pen.x, double(kShxMaxSubshapeDepth));
}

TEST(ShxShapes, ExpensiveGlyphsAreCutOff) {
  // Five levels, each calling the next 200 times: 200^5 calls of the last, far more than any
  // font needs; the command budget stops it.
  std::vector<GlyphDef> chain;
  for (int level = 0; level < 5; ++level) {
    Bytes calls;
    for (int i = 0; i < 200; ++i) calls.insert(calls.end(), {7, uint8_t('b' + level)});
    chain.push_back({uint32_t('a' + level), calls});
  }
  chain.push_back({uint32_t('f'), {0x10}});
  Drawn d = draw({7, 'a'}, false, chain);
  ASSERT_FALSE(d.problems.empty());
  EXPECT_NE(d.problems[0].find("too long"), std::string::npos);
}

TEST(ShxFontFiles, ShapesOneOneIsReadAsOneZero) {
  Bytes font = test::shapesFont(10, {{'A', {1, 0x14}}});
  font[20] = '1';  // "AutoCAD-86 shapes 1.1"
  ShxFont f = mustParse(font);
  EXPECT_EQ(f.kind(), ShxKind::Shapes);
  EXPECT_EQ(f.above(), 10);
  EXPECT_TRUE(f.glyph('A'));
}

TEST(ShxFontFiles, UnifontSubshapeNamesItsCodeInTwoBytes) {
  // Glyph U+20A0 calls U+20AC: code 7, then the code with its high byte first.
  ShxFont f = mustParse(test::unifont(10, {{0x20AC, {1, 0x14}}, {0x20A0, {7, 0x20, 0xAC, 0x10}}}));
  EXPECT_EQ(f.kind(), ShxKind::Unifont);
  EXPECT_EQ(f.above(), 10);
  PicturePoint pen;
  std::vector<ShxStroke> strokes;
  std::vector<std::string> problems;
  ASSERT_TRUE(drawShxGlyph(f, 0x20A0, pen, {}, strokes, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_NEAR(pen.x, 1, kTol);
  EXPECT_NEAR(pen.y, 1, kTol);
}

TEST(ShxFontFiles, TextTakesTwoByteCharactersFromTheBigFont) {
  // Small font 10 units high, big font 20: each is scaled to a text height of 1. In GBK, U+4E2D
  // is the two bytes D6 D0, and D6 lies in the big font's escape range.
  ShxFont small = mustParse(test::shapesFont(10, {{'A', {1, 8, 5, 10, 2, 8, 5, uint8_t(-10)}},
                                                  {'?', {1, 0x10, 2, 0x90}}}));
  ShxFont big = mustParse(test::bigFont(20, {{0x81, 0xFE}}, {{0xD6D0, {1, 8, 0, 20, 2, 8, 20, uint8_t(-20)}}}));
  ShxTextFonts fonts{&small, &big, "GBK"};
  ShxText t = layoutShxText(L"\u4E2DA", fonts);
  EXPECT_TRUE(t.problems.empty());
  ASSERT_EQ(t.strokes.size(), 2u);
  // The big glyph: a bar one text height up, then an advance of 1.
  EXPECT_NEAR(t.strokes[0].points[1].y, 1, kTol);
  // 'A' begins where the big glyph left the pen.
  EXPECT_NEAR(t.strokes[1].points[0].x, 1, kTol);
  EXPECT_NEAR(t.strokes[1].points[1].x, 1.5, kTol);
  EXPECT_NEAR(t.strokes[1].points[1].y, 1, kTol);
  EXPECT_NEAR(t.end.x, 2, kTol);

  // A character neither font has is drawn as '?' from the small font.
  ShxText missing = layoutShxText(L"\u4E00", fonts);
  EXPECT_EQ(missing.missingGlyphs, 1);
  ASSERT_EQ(missing.strokes.size(), 1u);
  EXPECT_NEAR(missing.end.x, 1.0, kTol);  // '?' moves 1 + 9 units of 10
  ASSERT_FALSE(missing.problems.empty());
  EXPECT_NE(missing.problems[0].find("U+4E00"), std::string::npos);
}

TEST(ShxFontFiles, SpecialSequencesOfTexts) {
  EXPECT_EQ(expandTextCodes(L"30%%d"), L"30\u00B0");
  EXPECT_EQ(expandTextCodes(L"%%P1%%c5"), L"\u00B11\u22055");
  EXPECT_EQ(expandTextCodes(L"%%u50%%%"), L"50%");
  EXPECT_EQ(expandTextCodes(L"%%065"), L"A");
  EXPECT_EQ(expandTextCodes(L"100%"), L"100%");
}

TEST(ShxFontFiles, DamagedFontsKeepWhatCanBeRead) {
  std::vector<std::string> problems;
  EXPECT_FALSE(ShxFont::parse(Bytes(100, 'x'), problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("signature"), std::string::npos);

  // A shapes font cut inside its second glyph keeps the first.
  Bytes shapes = test::shapesFont(10, {{'A', {1, 0x14}}, {'B', {1, 0x10, 0x10, 0x10}}});
  shapes.resize(shapes.size() - 3);
  problems.clear();
  auto cut = ShxFont::parse(shapes, problems);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->glyph('A'));
  EXPECT_FALSE(cut->glyph('B'));
  EXPECT_FALSE(problems.empty());

  // A big font whose index claims more entries than the file holds.
  Bytes big = test::bigFont(20, {{0x81, 0xFE}}, {{0xB0A1, {1, 0x14}}});
  big[27] = 0xFF, big[28] = 0x7F;
  problems.clear();
  auto many = ShxFont::parse(big, problems);
  ASSERT_TRUE(many);
  EXPECT_FALSE(problems.empty());

  // A unifont cut inside a glyph record.
  Bytes uni = test::unifont(10, {{'A', {1, 0x14}}, {'B', {1, 0x10}}});
  uni.resize(uni.size() - 2);
  problems.clear();
  auto u = ShxFont::parse(uni, problems);
  ASSERT_TRUE(u);
  EXPECT_TRUE(u->glyph('A'));
  EXPECT_FALSE(u->glyph('B'));
  EXPECT_FALSE(problems.empty());

  // Headers cut short are not fonts.
  for (const char* sig : {"AutoCAD-86 shapes 1.0", "AutoCAD-86 unifont 1.0", "AutoCAD-86 bigfont 1.0"}) {
    problems.clear();
    EXPECT_FALSE(ShxFont::parse(Bytes(sig, sig + std::strlen(sig)), problems)) << sig;
  }
}

class FontFixtures : public ::testing::Test {
 protected:
  void SetUp() override { ZYN_REQUIRE_FIXTURES(); }
  ShxFont read(const std::string& name) {
    std::string s = test::readFile(test::fixturesDir() / "fonts" / name);
    return mustParse(Bytes(s.begin(), s.end()));
  }
};

TEST_F(FontFixtures, TheThreeLayoutsRead) {
  ShxFont iso = read("ISO.shx"), simplex = read("simplex.shx"), hz = read("hztxt.shx");
  EXPECT_EQ(iso.kind(), ShxKind::Shapes);
  EXPECT_EQ(simplex.kind(), ShxKind::Unifont);
  EXPECT_EQ(hz.kind(), ShxKind::Bigfont);
  EXPECT_EQ(hz.glyphCount(), 7027u);  // the fixture's 7027 characters
  EXPECT_TRUE(hz.isLeadByte(0xD6));
  EXPECT_FALSE(hz.isLeadByte(0x41));
  EXPECT_EQ(simplex.above(), 21);  // the height byte of its font-information record
  EXPECT_TRUE(iso.glyph('A'));
}

TEST_F(FontFixtures, ChineseTextFromTheBigFont) {
  ShxFont simplex = read("simplex.shx"), hz = read("hztxt.shx");
  ShxText t = layoutShxText(L"\u4E2D\u6587", {&simplex, &hz, "GBK"});  // 中文
  EXPECT_TRUE(t.problems.empty()) << t.problems[0];
  EXPECT_EQ(t.missingGlyphs, 0);
  // This font's characters end in a subshape that goes back to the start and moves one full
  // height (127 units) to the right: two characters advance 2 text heights.
  EXPECT_NEAR(t.end.x, 2.0, 1e-9);
  EXPECT_NEAR(t.end.y, 0.0, 1e-9);
  ASSERT_GT(t.strokes.size(), 4u);
  for (const ShxStroke& s : t.strokes)
    for (const PicturePoint& p : s.points) {
      EXPECT_GE(p.x, -0.05);
      EXPECT_LE(p.x, 2.05);
      EXPECT_GE(p.y, -0.3);
      EXPECT_LE(p.y, 1.1);
    }
}

TEST_F(FontFixtures, UnifontSubshapeOfTheRealFont) {
  // simplex draws U+20A0 by calling U+20AC: both draw the same strokes.
  ShxFont simplex = read("simplex.shx");
  auto strokesOf = [&](uint32_t code) {
    PicturePoint pen;
    std::vector<ShxStroke> strokes;
    std::vector<std::string> problems;
    EXPECT_TRUE(drawShxGlyph(simplex, code, pen, {}, strokes, problems));
    EXPECT_TRUE(problems.empty());
    return strokes;
  };
  auto a = strokesOf(0x20A0), b = strokesOf(0x20AC);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].points.size(), b[i].points.size());
    for (size_t j = 0; j < a[i].points.size(); ++j) EXPECT_NEAR(a[i].points[j].x, b[i].points[j].x, kTol);
  }
}

}  // namespace
}  // namespace zyn::io
