// The geometry classes: angles between vectors, normalising, cross products, matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "gemat3d.h"
#include "gept3dar.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(GeVector, UnsignedAngleLiesBetweenZeroAndPi) {
  struct Case {
    AcGeVector3d a, b;
    double angle;
    const char* why;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, kPi / 2, "a quarter turn counter-clockwise"},
      {{1, 0, 0}, {0, -1, 0}, kPi / 2, "a quarter turn clockwise has no sign"},
      {{1, 0, 0}, {-1, 0, 0}, kPi, "opposite directions"},
      {{1, 0, 0}, {5, 0, 0}, 0, "the same direction, another length"},
      {{1, 1, 0}, {-1, 1, 0}, kPi / 2, "the diagonals are perpendicular"},
      {{1, 0, 0}, {-1, -1, 0}, 3 * kPi / 4, "three eighths of a turn clockwise is still 3/4 pi"},
      {{0, 0, 2}, {1, 0, 1}, kPi / 4, "in a plane other than XY"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.a.angleTo(c.b), c.angle, 1e-12) << c.why;
    EXPECT_NEAR(c.b.angleTo(c.a), c.angle, 1e-12) << c.why << " (the other way round)";
  }
}

TEST(GeVector, SignedAngleTurnsCounterClockwiseAboutTheReference) {
  const AcGeVector3d up(0, 0, 1), down(0, 0, -1);
  struct Case {
    AcGeVector3d a, b, reference;
    double angle;
    const char* why;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, up, kPi / 2, "counter-clockwise about +Z"},
      {{1, 0, 0}, {0, -1, 0}, up, 3 * kPi / 2, "clockwise about +Z is the rest of the turn"},
      {{1, 0, 0}, {0, -1, 0}, down, kPi / 2, "seen from below the same turn is counter-clockwise"},
      {{1, 0, 0}, {-1, -1, 0}, up, 5 * kPi / 4, "past the half turn"},
      {{1, 0, 0}, {1, 0, 0}, up, 0, "no turn"},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.a.angleTo(c.b, c.reference), c.angle, 1e-12) << c.why;
}

TEST(GeVector, NormaliseAndCrossProduct) {
  AcGeVector3d v(3, 4, 0);
  v.normalize();
  EXPECT_NEAR(v.x, 0.6, 1e-15);
  EXPECT_NEAR(v.y, 0.8, 1e-15);
  EXPECT_TRUE(v.isUnitLength());
  AcGeVector3d zero;
  zero.normalize();  // a zero vector has no direction and stays zero
  EXPECT_TRUE(zero.isZeroLength());
  // x cross y is z (right-handed); the product runs the other way when the operands swap.
  EXPECT_EQ(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis), AcGeVector3d::kZAxis);
  EXPECT_EQ(AcGeVector3d::kYAxis.crossProduct(AcGeVector3d::kXAxis), -AcGeVector3d::kZAxis);
  // The left normal of the direction (10, 0) is +Y: (s - e) x Z for s = (0,0), e = (10,0).
  AcGeVector3d n = (AcGePoint3d(0, 0, 0) - AcGePoint3d(10, 0, 0)).crossProduct(AcGeVector3d::kZAxis);
  n.normalize();
  EXPECT_EQ(n, AcGeVector3d(0, 1, 0));
}

TEST(GeMatrix, TranslationRotationScalingAndTheirProduct) {
  AcGePoint3d p(1, 0, 0);
  EXPECT_EQ(AcGeMatrix3d::translation({2, 3, 4}) * p, AcGePoint3d(3, 3, 4));
  // A quarter turn about Z through (1, 1): (1, 0) is one unit below the centre, so it ends one
  // unit to the right of it.
  EXPECT_EQ(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, {1, 1, 0}) * p, AcGePoint3d(2, 1, 0));
  EXPECT_EQ(AcGeMatrix3d::scaling(2, {1, 1, 1}) * AcGePoint3d(2, 2, 2), AcGePoint3d(3, 3, 3));
  // The product applies the right operand first: scale by 2, then move by (1, 0, 0).
  AcGeMatrix3d both = AcGeMatrix3d::translation({1, 0, 0}) * AcGeMatrix3d::scaling(2);
  EXPECT_EQ(both * AcGePoint3d(1, 1, 1), AcGePoint3d(3, 2, 2));
  // A vector is not moved by a translation.
  EXPECT_EQ(both.transform(AcGeVector3d(1, 1, 1)), AcGeVector3d(2, 2, 2));
  AcGePoint3d q(0, 1, 0);
  q.transformBy(AcGeMatrix3d::rotation(kPi, AcGeVector3d::kXAxis));
  EXPECT_EQ(q, AcGePoint3d(0, -1, 0));
}

TEST(GeArray, AppendLengthIndexAndFind) {
  AcGePoint3dArray points;
  EXPECT_EQ(points.length(), 0);
  EXPECT_EQ(points.append({1, 2, 3}), 0);
  EXPECT_EQ(points.append({4, 5, 6}), 1);
  EXPECT_EQ(points.length(), 2);
  EXPECT_EQ(points[1], AcGePoint3d(4, 5, 6));
  EXPECT_EQ(points.find(AcGePoint3d(4, 5, 6)), 1);
  EXPECT_EQ(points.find(AcGePoint3d(7, 7, 7)), -1);
  points.removeAt(0);
  EXPECT_EQ(points[0], AcGePoint3d(4, 5, 6));
}

}  // namespace
