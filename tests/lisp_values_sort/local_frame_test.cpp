// Local frames: the placing and taking transforms directly, and rtow/wtor through the host.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acutads.h"
#include "lisp/values/local_frame.h"
#include "test_support.h"

using namespace zyn::values;

namespace {

using zyn::values::makePlacingFrame;
using zyn::values::makeTakingFrame;

TEST(PlacingFrame, CosineAndSineCarrySinglePrecision) {
  const ads_point origin = {0, 0, 0};
  const auto frame = makePlacingFrame(false, origin, 1.0, 1, 1);
  EXPECT_EQ(frame.cosine, static_cast<double>(static_cast<float>(std::cos(1.0))));
  EXPECT_EQ(frame.sine, static_cast<double>(static_cast<float>(std::sin(1.0))));
  EXPECT_NE(frame.cosine, std::cos(1.0)) << "the rounding must survive optimisation";
}

TEST(PlacingFrame, MirroringAndLargeScales) {
  const ads_point o = {0, 0, 0};
  struct Case {
    bool keep;
    double sx, sy;
    bool mirrored;
    double placedSx, placedSy;
    const char* reason;
  } cases[] = {
      {false, 1, 1, false, 1, 1, "plain"},
      {false, -1, 1, true, -1, 1, "exactly one positive scale mirrors"},
      {false, -2, -3, false, -2, -3, "two negative scales are a half turn"},
      {false, 0, 1, true, 0, 1, "0 is not positive"},
      {false, 100, 200, false, 1, 1, "both beyond 99: signs only"},
      {false, 2, -99.5, true, 1, -1, "one beyond 99 turns both into signs"},
      {false, 99, 5, false, 99, 5, "99 itself is kept"},
      {false, 0, 150, true, -1, 1, "a zero scale turns into -1"},
      {true, 100, 200, false, 100, 200, "keep leaves large scales"},
  };
  for (const Case& c : cases) {
    const auto f = makePlacingFrame(c.keep, o, 0.0, c.sx, c.sy);
    EXPECT_EQ(f.mirrored, c.mirrored) << c.reason;
    EXPECT_EQ(f.sx, c.placedSx) << c.reason;
    EXPECT_EQ(f.sy, c.placedSy) << c.reason;
  }
}

TEST(LocalFrames, TakingUndoesPlacingUpToSinglePrecision) {
  const ads_point origin = {12.5, -7, 3};
  for (double angle : {0.0, 0.3, 1.0, 2.5, -4.0}) {
    const auto place = makePlacingFrame(false, origin, angle, 1, 1);
    const auto take = makeTakingFrame(origin, angle);
    ads_point p = {3, 4, 5};
    zyn::values::placePoint(place, p);
    EXPECT_NEAR(std::hypot(p[X] - origin[X], p[Y] - origin[Y]), 5.0, 1e-6) << "a rotation keeps lengths";
    EXPECT_EQ(p[Z], 8.0) << "z moves by the origin's";
    zyn::values::takePoint(take, p);
    EXPECT_NEAR(p[X], 3, 1e-6) << angle;
    EXPECT_NEAR(p[Y], 4, 1e-6) << angle;
    EXPECT_EQ(p[Z], 5.0);
  }
}

struct Case {
  const char* expression;
  const char* printed;
  const char* reason;
};

class LocalFrameFunctions : public ::testing::Test {
 protected:
  static zyn::HostOptions options() {
    zyn::HostOptions o = zyn::test::quietOptions();
    o.digits = 0;
    return o;
  }
  void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(host_.eval1(c.expression), c.printed) << c.expression << "  -- " << c.reason;
  }
  zyn::test::ModuleHost host_{options()};
};

TEST_F(LocalFrameFunctions, ArgumentsAndItems) {
  expectAll({
      {"(rtow 1.9 '(0 0 0) 0 100 200 '(1 1 0))", "(100.0 200.0 0.0)", "a real keep is truncated: 1"},
      {"(rtow 0.9 '(0 0 0) 0 100 200 '(1 1 0))", "(1.0 1.0 0.0)", "0.9 truncates to 0"},
      {"(rtow '(1 2) 0 2 3 '(1 1))", "(3.0 5.0 0.0)", "scaled, then moved; two-dimensional points at z = 0"},
      {"(rtow '(0 0 0) 0 1 1 '((0 0) 0.5 (1 0) \"x\" (2 0)))", "nil", "a string where a bulge belongs"},
      {"(rtow '(0 0 0) 0 1 1 '((0 0) 0.5 (1 0) 0.5))", "nil", "a bulge with no point after it"},
      {"(rtow '(0 0 0) 0 1 1 '((0 0) 0.5))", "nil", "one point and a bulge"},
      {"(rtow '(0 0 0) 0 1 1 '((0 0)))", "nil", "one point: no segment"},
      {"(rtow '(0 0 0) 0 1 1 '(0.5 (0 0) 0.5 (1 0)))", "nil", "a vertex list begins with a point"},
      {"(rtow '(0 0 0) 0 1 1 \"p\")", "nil", "the item is neither a point nor a list"},
      {"(rtow '(0 0 0) 0 1 1)", "nil", "the item is missing"},
      {"(rtow 1 2 '(0 0 0) 0 1 1 '(1 1))", "nil", "only one leading number"},
      {"(rtow '(10 0 0) 0 1 1 '(1 2 3) 9 \"x\")", "(11.0 2.0 3.0)", "nothing is read after the item"},
      {"(wtor '(0 0 0) 0)", "nil", "the item is missing"},
      {"(wtor \"o\" 0 '(1 1))", "nil", "the origin must be a point"},
      {"(wtor '(1 1) 0 '((1 1) 2 (3 3)))", "((0.0 0.0 0.0) 2 (2.0 2.0 0.0))", "an integer bulge stays as it is"},
  });
}

TEST_F(LocalFrameFunctions, ConvertedChainsAreWholeAgain) {
  for (const char* expression : {
           "(rtow '(0 0 0) 0 -1 1 '((0 0) 0.5 (1 0) -1 (2 2)))",
           "(rtow '(0 0 0) 0 1 1 '((0 0) 0.5 (1 0) \"x\"))",
           "(rtow '(0 0 0) 0 1 1 '((0 0)))",
           "(wtor '(1 1) 0.5 '((1 1) 2 (3 3)))",
           "(wtor '(1 1) 0.5 '(3 3))",
       }) {
    host_.eval1(expression);
    const AcutAllocCounts before = acutLiveAllocations();
    host_.eval1(expression);
    const AcutAllocCounts after = acutLiveAllocations();
    EXPECT_EQ(after.nodes, before.nodes) << expression;
    EXPECT_EQ(after.strings, before.strings) << expression;
  }
}

}  // namespace
