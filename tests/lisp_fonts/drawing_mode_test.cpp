// rdshx in drawing mode: a stroke drawn by the host's LINE or PLINE command, its points fed one
// at a time by the command callback, at the insertion point's z.
#include <gtest/gtest.h>

#include "font_test_host.h"

namespace {

using fonts_test::FontHost;

class DrawingMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // One stroke: pen down at (0, 0), right to (1, 0), up to (1, 1); an octant arc and code 15
    // print their notes in drawing mode only.
    // 'B' is one vector of length 8 in direction 15, (1, -0.5) a unit.
    host_.font("SM.SHX", fonts_test::shapesFont(10, {{'A', {1, 0x10, 10, 1, 0x12, 0x14, 15, 0}}, {'B', {1, 0x8F, 0}}}));
  }
  FontHost host_;
};

TEST_F(DrawingMode, LineDrawsEachSegment) {
  EXPECT_EQ(host_.eval("(rdshx \"A\" '(0 0 5) 10 1 \"sm\" \"\" \"l\")"), "(1.0 1.0 5.0)")
      << "the final pen position with the insertion point's z; the mode's case does not matter";
  EXPECT_EQ(host_.printed(), "***10***\n*** Font file is wrong!");
  EXPECT_EQ(host_.eval("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\"");
  EXPECT_EQ(host_.eval("(cdr (assoc 10 (entget (entlast))))"), "(1.0 0.0 5.0)") << "the second segment";
  EXPECT_EQ(host_.eval("(cdr (assoc 11 (entget (entlast))))"), "(1.0 1.0 5.0)");
  EXPECT_EQ(host_.eval("(cdr (assoc 10 (entget (entnext))))"), "(0.0 0.0 5.0)") << "the first segment";
}

TEST_F(DrawingMode, LongVectorsDrawToo) {
  EXPECT_EQ(host_.eval("(rdshx \"B\" '(0 0 0) 10 1 \"sm\" \"\" \"L\")"), "(8.0 -4.0 0.0)");
  EXPECT_EQ(host_.eval("(cdr (assoc 11 (entget (entlast))))"), "(8.0 -4.0 0.0)");
}

TEST_F(DrawingMode, PlineDrawsTheStrokeAsOnePolyline) {
  EXPECT_EQ(host_.eval("(rdshx \"A\" '(0 0 0) 10 1 \"sm\" \"\" \"P\")"), "(1.0 1.0 0.0)");
  EXPECT_EQ(host_.eval("(entnext (entnext))"), "nil") << "one entity";
  EXPECT_EQ(host_.eval("(length (vl-remove-if-not '(lambda (g) (= (car g) 10)) (entget (entlast))))"), "3");
}

TEST_F(DrawingMode, EachStrokeIsACommandOfItsOwn) {
  // Two strokes: right 1 (pen up, up 1) then right 1 again: two LINE commands of one segment each.
  host_.font("TWO.SHX", fonts_test::shapesFont(10, {{'A', {1, 0x10, 2, 0x14, 1, 0x10, 0}}}));
  EXPECT_EQ(host_.eval("(rdshx \"A\" '(0 0 0) 10 1 \"two\" \"\" \"L\")"), "(2.0 1.0 0.0)");
  EXPECT_EQ(host_.eval("(cdr (assoc 10 (entget (entlast))))"), "(1.0 1.0 0.0)") << "the second stroke";
  EXPECT_EQ(host_.eval("(cdr (assoc 11 (entget (entnext))))"), "(1.0 0.0 0.0)") << "the first stroke";
  EXPECT_EQ(host_.eval("(entnext (entnext (entnext)))"), "nil") << "two lines";
}

TEST_F(DrawingMode, OtherModesReturnPoints) {
  EXPECT_EQ(host_.eval("(rdshx \"A\" '(0 0 0) 10 1 \"sm\" \"\" \"X\")"),
            "((1.0 1.0) (0.0 0.0) (1.0 0.0) (1.0 0.0) (1.0 1.0))");
  EXPECT_EQ(host_.printed(), "") << "notes are for drawing mode only";
  EXPECT_EQ(host_.eval("(entlast)"), "nil") << "nothing drawn";
}

}  // namespace
