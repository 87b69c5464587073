// acutAngle, acutDistance, acutPolar and acdbInters on cases worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "acutads.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-12;

TEST(PointAngle, EveryQuadrantInZeroToTwoPi) {
  struct Case {
    ads_point to;
    double angle;
    const char* reason;
  };
  const Case cases[] = {
      {{1, 0, 0}, 0.0, "east is 0"},
      {{1, 1, 0}, kPi / 4, "first quadrant"},
      {{0, 1, 0}, kPi / 2, "north"},
      {{-1, 1, 0}, 3 * kPi / 4, "second quadrant"},
      {{-1, 0, 0}, kPi, "west"},
      {{-1, -1, 0}, 5 * kPi / 4, "third quadrant: counter-clockwise, never negative"},
      {{0, -1, 0}, 3 * kPi / 2, "south is 3pi/2, not -pi/2"},
      {{1, -1, 0}, 7 * kPi / 4, "fourth quadrant"},
      {{1, 1, 100}, kPi / 4, "z takes no part: the angle is in the XY plane"},
  };
  const ads_point origin = {0, 0, 0};
  for (const Case& c : cases) EXPECT_NEAR(acutAngle(origin, c.to), c.angle, kTol) << c.reason;
}

TEST(PointAngle, JustBelowEastStaysInRange) {
  // atan2 gives a tiny negative angle here; raised by 2pi it would round to 2pi itself.
  const ads_point from = {0, 0, 0}, to = {1, -1e-300, 0};
  const double a = acutAngle(from, to);
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, 2 * kPi);
}

TEST(PointDistance, IsMeasuredInSpace) {
  const ads_point a = {1, 2, 3}, b = {4, 6, 15};  // differences 3, 4, 12: a 3-4-5 and a 5-12-13 triangle
  EXPECT_DOUBLE_EQ(acutDistance(a, b), 13.0);
}

TEST(PointDistance, IsCorrectlyRounded) {
  // sqrt(13) is the double nearest the true distance; a hypot that is not correctly rounded
  // lands one unit in the last place away.
  const ads_point a = {1, 1, 0}, b = {3, 4, 0};
  EXPECT_EQ(acutDistance(a, b), std::sqrt(13.0));
}

TEST(PolarPoint, MovesInThePlaneAndKeepsZ) {
  ads_point p = {1, 2, 5};
  ads_point r;
  acutPolar(p, kPi / 2, 3, r);
  EXPECT_NEAR(r[X], 1, kTol);
  EXPECT_NEAR(r[Y], 5, kTol) << "3 units north";
  EXPECT_EQ(r[Z], 5) << "z is kept";
  acutPolar(p, kPi, -2, p);  // a negative distance goes the other way; the result may be the input
  EXPECT_NEAR(p[X], 3, kTol);
  EXPECT_NEAR(p[Y], 2, kTol);
}

struct IntersCase {
  ads_point a1, a2, b1, b2;
  int bounded;          // status with teston 1
  int unbounded;        // status with teston 0
  ads_point expected;   // where they meet, when they do
  const char* reason;
};

TEST(LineIntersection, BoundedUnboundedAndParallel) {
  const IntersCase cases[] = {
      {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, RTNORM, RTNORM, {1, 1, 0}, "the diagonals of a square"},
      {{0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {3, 5, 0}, RTNONE, RTNORM, {3, 3, 0},
       "the lines meet at (3,3), beyond the end of the first segment"},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, RTNORM, RTNORM, {1, 0, 0}, "segments that share an end point"},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, RTNONE, RTNONE, {0, 0, 0}, "parallel lines never meet"},
      {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, RTNONE, RTNONE, {0, 0, 0}, "collinear lines count as parallel"},
      {{0, 0, 5}, {2, 2, 5}, {0, 2, 5}, {2, 0, 5}, RTNORM, RTNORM, {1, 1, 5}, "in a plane at z 5, the point keeps z"},
      {{0, 0, 0}, {2, 2, 2}, {0, 2, 0}, {2, 0, 2}, RTNORM, RTNORM, {1, 1, 1},
       "lines in a tilted plane: (s,s,s) = (t,2-t,t) at s = t = 1"},
      {{0, 0, 0}, {2, 2, 0}, {0, 2, 1}, {2, 0, 1}, RTNONE, RTNONE, {0, 0, 0},
       "skew lines: one passes one unit above the other"},
      {{1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 2, 0}, RTNONE, RTNONE, {0, 0, 0}, "a line of no length has no direction"},
  };
  for (const IntersCase& c : cases) {
    for (int teston : {1, 0}) {
      ads_point r = {-99, -99, -99};
      const int status = acdbInters(c.a1, c.a2, c.b1, c.b2, teston, r);
      const int expected = teston ? c.bounded : c.unbounded;
      EXPECT_EQ(status, expected) << c.reason << " (teston " << teston << ")";
      if (status != RTNORM || expected != RTNORM) continue;
      EXPECT_NEAR(r[X], c.expected[X], kTol) << c.reason;
      EXPECT_NEAR(r[Y], c.expected[Y], kTol) << c.reason;
      EXPECT_NEAR(r[Z], c.expected[Z], kTol) << c.reason;
    }
  }
}

TEST(LineIntersection, ResultMayBeAnArgument) {
  ads_point a1 = {0, 0, 0};
  const ads_point a2 = {4, 4, 0}, b1 = {0, 4, 0}, b2 = {4, 0, 0};
  ASSERT_EQ(acdbInters(a1, a2, b1, b2, 1, a1), RTNORM);
  EXPECT_NEAR(a1[X], 2, kTol);
  EXPECT_NEAR(a1[Y], 2, kTol);
}

}  // namespace
