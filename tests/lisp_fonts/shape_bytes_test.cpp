// rdshx in points mode on one-character texts of a made shapes font: what each shape byte does.
#include <gtest/gtest.h>

#include "font_test_host.h"

namespace {

using fonts_test::FontHost;
using fonts_test::Shape;

// Height 10 and text height 10 make one shape unit one drawing unit (width factor 1).
class ShapeBytes : public ::testing::Test {
 protected:
  std::string run(const std::vector<std::uint8_t>& bytes, const char* options = "", double width = 1) {
    host_.font("SM.SHX", fonts_test::shapesFont(10, {{'A', bytes}}));
    return host_.eval("(rdshx \"A\" '(0 0) 10 " + std::to_string(width) + " \"sm\" \"\"" + options + ")");
  }
  FontHost host_;
};

TEST_F(ShapeBytes, EachCodeMovesAndDrawsAsDefined) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* printed;
    const char* reason;
  };
  const Case cases[] = {
      {{1, 0x84, 0x10, 0}, "((1.0 8.0) (0.0 0.0) (0.0 8.0) (0.0 8.0) (1.0 8.0))",
       "0x84 is a vector of length 8 up, 0x10 one unit right; the list starts with the end position and each "
       "segment gives both its points"},
      {{8, 3, 0xFE, 1, 8, 0xFB, 0, 0}, "((-2.0 -2.0) (3.0 -2.0) (-2.0 -2.0))",
       "the pen-up move to (3, -2) draws nothing; the signed byte 0xFB is -5"},
      {{1, 9, 1, 1, 2, 0, 0, 0, 0x14, 0}, "((3.0 2.0) (0.0 0.0) (1.0 1.0) (1.0 1.0) (3.0 1.0) (3.0 1.0) (3.0 2.0))",
       "code 9 moves by each pair up to 0,0 and the shape goes on after it"},
      {{4, 2, 1, 0x10, 3, 2, 0x10, 0}, "((3.0 0.0) (0.0 0.0) (2.0 0.0) (2.0 0.0) (3.0 0.0))",
       "4 2 doubles both scales, 3 2 halves them again"},
      {{1, 5, 0x10, 6, 0x14, 0}, "((0.0 1.0) (0.0 0.0) (1.0 0.0) (0.0 0.0) (0.0 1.0))",
       "the pop puts the pen back on the pushed position without a segment"},
      {{1, 10, 5, 0x12, 11, 1, 2, 3, 4, 5, 13, 1, 1, 20, 0, 0, 12, 2, 3, 50, 0}, "((2.0 3.0) (0.0 0.0) (2.0 3.0))",
       "octant, fractional and multiple arcs are passed over without moving; a bulge arc is a straight move"},
      {{14, 8, 5, 5, 1, 0x10, 0}, "((1.0 0.0) (0.0 0.0) (1.0 0.0))",
       "in horizontal text code 14 drops the next command with its operands"},
      {{1, 0x10, 7, 1, 0x10, 0}, "((1.0 0.0) (0.0 0.0) (1.0 0.0))", "code 7 ends a small-font character"},
      {{1, 0x10, 2, 0x10, 1, 0x14}, "((2.0 1.0) (0.0 0.0) (1.0 0.0) (2.0 0.0) (2.0 1.0))",
       "the pen up draws nothing; a shape without its end byte ends with its data"},
      {{1, 0x10, 8, 0, 0, 0}, "((1.0 0.0) (0.0 0.0) (1.0 0.0) (1.0 0.0) (1.0 0.0))",
       "a movement of nothing with the pen down is still a segment"},
      {{5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 6, 6, 6, 6, 1, 0x14, 6, 6, 0x10, 0},
       "((1.0 1.0) (0.0 0.0) (0.0 1.0) (0.0 1.0) (1.0 1.0))",
       "four positions are kept, so four pops reach (0, 0) (a kept fifth would leave (1, 0)); pops with "
       "nothing saved leave the pen where it is"},
      {{2, 0}, "nil", "a character that does not move the pen gives nil"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.bytes), c.printed) << c.reason;
}

TEST_F(ShapeBytes, WidthFactorScalesOnlyX) {
  // Direction 1 steps (1, 0.5); the horizontal scale is 2 * 10 / 10, the vertical 10 / 10.
  EXPECT_EQ(run({1, 0x21, 0}, "", 2), "((4.0 1.0) (0.0 0.0) (4.0 1.0))");
}

TEST_F(ShapeBytes, VerticalTextCarriesOutWhatCode14Guards) {
  const std::vector<std::uint8_t> bytes = {1, 14, 0x10, 0x14, 0};
  EXPECT_EQ(run(bytes), "((0.0 1.0) (0.0 0.0) (0.0 1.0))") << "horizontal: the right move is dropped";
  EXPECT_EQ(run(bytes, " T"), "((1.0 1.0) (0.0 0.0) (1.0 0.0) (1.0 0.0) (1.0 1.0))")
      << "vertical in the mode's place";
  EXPECT_EQ(run(bytes, " \"x\" T"), "((1.0 1.0) (0.0 0.0) (1.0 0.0) (1.0 0.0) (1.0 1.0))")
      << "vertical after a mode string that asks for points";
  EXPECT_EQ(run(bytes, " \"x\" 1"), "((0.0 1.0) (0.0 0.0) (0.0 1.0))") << "only T asks for vertical text";
}

TEST_F(ShapeBytes, DirectionTable) {
  // Length 2 in each of the sixteen directions: twice the unit step.
  const double sx[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
  const double sy[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};
  for (int dir = 0; dir < 16; ++dir) {
    const auto points = fonts_test::parsePoints(run({1, static_cast<std::uint8_t>(0x20 | dir), 0}));
    ASSERT_EQ(points.size(), 3u) << dir;
    EXPECT_DOUBLE_EQ(points[2].x, 2 * sx[dir]) << dir;
    EXPECT_DOUBLE_EQ(points[2].y, 2 * sy[dir]) << dir;
  }
}

TEST_F(ShapeBytes, BadArgumentsGiveNil) {
  host_.font("SM.SHX", fonts_test::shapesFont(10, {{'A', {1, 0x10, 0}}}));
  const char* calls[] = {
      "(rdshx 1 '(0 0) 10 1 \"sm\" \"\")",      "(rdshx \"A\" 5 10 1 \"sm\" \"\")",
      "(rdshx \"A\" '(0 0) \"10\" 1 \"sm\" \"\")", "(rdshx \"A\" '(0 0) 10 nil \"sm\" \"\")",
      "(rdshx \"A\" '(0 0) 10 1 sm \"\")",       "(rdshx \"A\" '(0 0) 10 1 \"sm\")",
  };
  for (const char* call : calls) EXPECT_EQ(host_.eval(call), "nil") << call;
  EXPECT_EQ(host_.printed(), "") << "no message for a bad argument";
}

}  // namespace
