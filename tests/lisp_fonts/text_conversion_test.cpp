// rdshx on whole texts through made small and big fonts: the character loop, '?' in place of a
// missing character, subshapes, and the fonts' layouts.
#include <gtest/gtest.h>

#include "font_test_host.h"

namespace {

using fonts_test::bigFont;
using fonts_test::FontHost;
using fonts_test::Shape;
using fonts_test::shapesFont;

// In GBK 建 is 0xBD 0xA8 and 筑 is 0xD6 0xFE; € is the single byte 0x80.
constexpr unsigned kJian = 0xBDA8;
constexpr unsigned kZhu = 0xD6FE;

// Small font of height 10 ('A' right, 'B' up, '?' down, 0x80 eight up) and big font of height
// 20, so that with text height 10 a big-font unit is half a drawing unit.
class TextConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.font("SM.SHX", shapesFont(10, {{'?', {1, 0x1C, 0}}, {'A', {1, 0x10, 0}}, {'B', {1, 0x14, 0}}, {0x80, {1, 0x84, 0}}}));
  }
  void big(const std::vector<Shape>& shapes) { host_.font("BG.SHX", bigFont(20, shapes)); }
  std::string rdshx(const std::string& text, const char* bigName = "bg", const char* options = "") {
    return host_.eval("(rdshx " + fonts_test::lispString(text) + " '(0 0) 10 1 \"sm\" \"" + bigName + "\"" + options +
                      ")");
  }
  FontHost host_;
};

TEST_F(TextConversion, CharactersFollowEachOther) {
  EXPECT_EQ(rdshx("AB", ""), "((1.0 1.0) (0.0 0.0) (1.0 0.0) (1.0 0.0) (1.0 1.0))")
      << "the end position first, then A's segment, then B's from where A left the pen";
  EXPECT_EQ(rdshx("Z", ""), "((0.0 -1.0) (0.0 0.0) (0.0 -1.0))") << "a missing character is drawn as '?'";
  EXPECT_EQ(rdshx("\xE2\x82\xAC", ""), "((0.0 8.0) (0.0 0.0) (0.0 8.0))")
      << "0x80 is a single-byte character, not a lead byte";
  EXPECT_EQ(rdshx("建", ""), "((0.0 -2.0) (0.0 0.0) (0.0 -1.0) (0.0 -1.0) (0.0 -2.0))")
      << "without a big font each byte of a two-byte character is a '?'";
  EXPECT_EQ(rdshx("", ""), "nil") << "nothing converted";
  EXPECT_EQ(host_.printed(), "") << "the big font is not opened for single-byte text";
}

TEST_F(TextConversion, BigFontCharactersAndTheirSubshapes) {
  big({{1, {0x44, 0}},
       {2, {0x4C, 7, 1, 0x40, 0}},
       {3, {7, 3, 0}},
       {kJian, {1, 0x40, 7, 1, 0x40, 0}},
       {kZhu, {1, 7, 2, 0x40, 0}},
       {0xB0A1, {1, 0x40, 7, 9, 0x40, 0}},
       {0xB0A2, {1, 14, 7, 1, 0x40, 0}},
       {0xB0A3, {7, 3, 1, 0x40, 0}}});
  struct Case {
    const char* text;
    const char* options;
    const char* printed;
    const char* reason;
  };
  const Case cases[] = {
      {"建", "", "((4.0 2.0) (0.0 0.0) (2.0 0.0) (2.0 0.0) (2.0 2.0) (2.0 2.0) (4.0 2.0))",
       "4 big units are 2; subshape 1 draws up with the pen still down, then the character goes on"},
      {"筑", "", "((2.0 -2.0) (0.0 0.0) (0.0 -2.0) (0.0 -2.0) (2.0 -2.0))",
       "a subshape called from a subshape ends the inner one; its caller goes on after its own 7 n"},
      {"啊", "", "((2.0 -1.0) (0.0 0.0) (2.0 0.0) (2.0 0.0) (2.0 -1.0))",
       "subshape 9 is missing: '?' (one unit down) from the small font in its place, the rest of the "
       "character dropped"},
      {"阿", "", "((2.0 0.0) (0.0 0.0) (2.0 0.0))",
       "code 14 before code 7: the subshape's first command is dropped in horizontal text"},
      {"阿", " T", "((2.0 2.0) (0.0 0.0) (0.0 2.0) (0.0 2.0) (2.0 2.0))", "vertical text runs it"},
      {"埃", "", "((2.0 0.0) (0.0 0.0) (2.0 0.0))", "a subshape that calls itself ends at once"},
      {"A建A", "", "((6.0 2.0) (0.0 0.0) (1.0 0.0) (1.0 0.0) (3.0 0.0) (3.0 0.0) (3.0 2.0) (3.0 2.0) (5.0 2.0) (5.0 2.0) (6.0 2.0))",
       "each font scales with its own height"},
      {"设", "", "((0.0 -1.0) (0.0 0.0) (0.0 -1.0))", "a code missing from the big font is a '?'"},
  };
  for (const Case& c : cases) EXPECT_EQ(rdshx(c.text, "bg", c.options), c.printed) << c.text << ": " << c.reason;
}

TEST_F(TextConversion, FontWithoutQuestionMarkLeavesMissingCharactersOut) {
  host_.font("NQ.SHX", shapesFont(10, {{'A', {1, 0x10, 0}}}));
  EXPECT_EQ(host_.eval("(rdshx \"ZAZ\" '(0 0) 10 1 \"nq\" \"\")"), "((1.0 0.0) (0.0 0.0) (1.0 0.0))");
}

TEST_F(TextConversion, LayoutsReadTheSameGlyph) {
  const std::vector<Shape> shapes = {{'A', {1, 0x10, 0x14, 0}}};
  const char* expected = "((1.0 1.0) (0.0 0.0) (1.0 0.0) (1.0 0.0) (1.0 1.0))";
  struct Case {
    std::string bytes;
    const char* layout;
  };
  const Case cases[] = {
      {shapesFont(10, shapes), "shapes 1.0"},
      {shapesFont(10, shapes, std::string("AutoCAD-86 shapes 1.1\r\n\x1a", 24)), "shapes 1.1, read as shapes"},
      {fonts_test::unifontFont(10, shapes), "unifont 1.0"},
  };
  for (const Case& c : cases) {
    host_.font("LY.SHX", c.bytes);
    EXPECT_EQ(host_.eval("(rdshx \"A\" '(0 0) 10 1 \"ly\" \"\")"), expected) << c.layout;
  }
  host_.font("BL.SHX", bigFont(10, {{kJian, {1, 0x10, 0x14, 0}}}, 3));
  EXPECT_EQ(rdshx("建", "bl"), expected) << "bigfont with three escape ranges before the index";
  EXPECT_EQ(host_.printed(), "");
}

TEST_F(TextConversion, LargeFontsAreReadWhole) {
  // A shape far longer than 1500 bytes behind more than 1000 index entries.
  std::vector<std::uint8_t> longShape = {1};
  longShape.insert(longShape.end(), 3000, 0x10);
  longShape.push_back(0);
  std::vector<Shape> many;
  for (unsigned code = 1; code <= 1200; ++code) many.push_back({code, {2, 0}});
  many.push_back({0xB0A1, longShape});
  host_.font("MANYBIG.SHX", bigFont(10, many));
  const auto points = fonts_test::parsePoints(rdshx("啊", "manybig"));
  ASSERT_EQ(points.size(), 1u + 2 * 3000) << "3000 unit vectors, each a segment";
  EXPECT_DOUBLE_EQ(points[0].x, 3000.0);

  // A shapes index walked past its 1000th entry: 1100 entries of code 1, then '~'.
  std::vector<Shape> smallMany(1100, Shape{1, {2, 0}});
  smallMany.push_back({'~', {1, 0x14, 0}});
  host_.font("MANY.SHX", shapesFont(10, smallMany));
  EXPECT_EQ(host_.eval("(rdshx \"~\" '(0 0) 10 1 \"many\" \"\")"), "((0.0 1.0) (0.0 0.0) (0.0 1.0))");
}

}  // namespace
