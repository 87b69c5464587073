// Local frames: taking undoes placing at every angle, and rtow/wtor give back the chains they
// convert. The frames' scales, mirroring and rounding as rtow and wtor show them are in
// tests/scenarios/local_frames.cases.
#include <gtest/gtest.h>

#include <cmath>

#include "acutads.h"
#include "lisp/values/local_frame.h"
#include "test_support.h"

using namespace zyn::values;

namespace {

using zyn::values::makePlacingFrame;
using zyn::values::makeTakingFrame;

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

TEST(LocalFrameFunctions, ConvertedChainsAreWholeAgain) {
  zyn::test::ModuleHost host;
  for (const char* expression : {
           "(rtow '(0 0 0) 0 -1 1 '((0 0) 0.5 (1 0) -1 (2 2)))",
           "(rtow '(0 0 0) 0 1 1 '((0 0) 0.5 (1 0) \"x\"))",
           "(rtow '(0 0 0) 0 1 1 '((0 0)))",
           "(wtor '(1 1) 0.5 '((1 1) 2 (3 3)))",
           "(wtor '(1 1) 0.5 '(3 3))",
       }) {
    host.eval1(expression);  // the host's own first-call allocations settle
    zyn::test::expectNoLiveAllocationsLeft(host, expression);
  }
}

}  // namespace
