// The exported geometry functions: angles, distances, turn direction, circles through three
// points, bulge segments and arcs, line splitting and offsetting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "arxBaseTools.h"
#include "dbents.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

constexpr double kTurn = 6.283185307;  // the full turn of angle wrapping

class GeometryTest : public ToolkitTest {};

TEST_F(GeometryTest, StdAngleWrapsIntoOneTurn) {
  struct Case {
    double in, out;
  } cases[] = {
      {-0.5, kTurn - 0.5},       // one turn added to a negative angle
      {kTurn, 0.0},              // a whole turn is no turn
      {7.0, 7.0 - kTurn},        // one whole turn taken off
      {1.0, 1.0},                // already in range
      {-3 * kTurn - 1.0, kTurn - 1.0},  // three turns back and one radian more
  };
  for (const Case& c : cases) EXPECT_NEAR(KxStdAngle(c.in), c.out, 1e-9) << c.in;
}

TEST_F(GeometryTest, StdAngleOfAnglesBeyondThirtyTwoBitTurns) {
  // 1e12 radians is about 1.6e11 turns, more than a 32-bit count holds; the remainder is the
  // angle less its whole turns, computed without that count.
  for (double a : {1e12, -1e12, 1e300}) {
    const double r = KxStdAngle(a);
    EXPECT_GE(r, 0.0) << a;
    EXPECT_LT(r, kTurn) << a;
  }
  const double a = 1e12;
  EXPECT_NEAR(KxStdAngle(a), a - std::floor(a / kTurn) * kTurn, 1e-3);
}

TEST_F(GeometryTest, PointFormsMidpointsAndDistances) {
  const double p[3] = {1, 2, 3};
  AcGePoint3d q;
  EXPECT_EQ(AdsPttoArxPt(p, q), Acad::eOk);
  EXPECT_EQ(q, AcGePoint3d(1, 2, 3));
  double back[3] = {0, 0, 0};
  EXPECT_EQ(ArxPttoAdsPt(AcGePoint3d(4, 5, 6), back), Acad::eOk);
  EXPECT_EQ(back[2], 6.0);
  AcGePoint3d m;
  EXPECT_EQ(KxMidPt(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 4, 6), m), Acad::eOk);
  EXPECT_EQ(m, AcGePoint3d(1, 2, 3));  // the middle in all three coordinates
  EXPECT_EQ(KxMidPnt(AcGePoint3d(-2, 0, 1), AcGePoint3d(2, 2, 1)), AcGePoint3d(0, 1, 1));
  // The distance from (0 0 0) to (2 3 6) is 7 (4 + 9 + 36 = 49), by each pair of forms.
  const AcGePoint3d a(0, 0, 0), b(2, 3, 6);
  const double pa[3] = {0, 0, 0}, pb[3] = {2, 3, 6};
  const double* ra = pa;
  const double* rb = pb;
  double d = 0;
  EXPECT_EQ(KxPtdisPt(a, b, d), Acad::eOk);
  EXPECT_DOUBLE_EQ(d, 7.0);
  KxPtdisPt(a, rb, d);
  EXPECT_DOUBLE_EQ(d, 7.0);
  KxPtdisPt(ra, b, d);
  EXPECT_DOUBLE_EQ(d, 7.0);
  KxPtdisPt(ra, rb, d);
  EXPECT_DOUBLE_EQ(d, 7.0);
}

TEST_F(GeometryTest, PointLineDistanceIsSignedRightOfTheDirection) {
  double d = 0;
  EXPECT_EQ(KxPtDisLine(AcGePoint3d(5, -2, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), d), Acad::eOk);
  EXPECT_DOUBLE_EQ(d, 2.0);  // below a line running east: to its right, positive
  KxPtDisLine(AcGePoint3d(5, 3, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), d);
  EXPECT_DOUBLE_EQ(d, -3.0);
  KxPtDisLine(AcGePoint3d(3, 4, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), d);
  EXPECT_DOUBLE_EQ(d, 5.0);  // no line: the distance to its point
}

TEST_F(GeometryTest, TurnDirection) {
  struct Case {
    AcGePoint3d a, b, c;
    int flag;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, 1},    // a left turn
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0},    // straight on
      {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, -1},  // a right turn
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KxSNFlag(c.a, c.b, c.c), c.flag);
    double a[3] = {c.a.x, c.a.y, 0}, b[3] = {c.b.x, c.b.y, 0}, p[3] = {c.c.x, c.c.y, 0};
    EXPECT_EQ(KxSNFlag(a, b, p), c.flag);
  }
}

TEST_F(GeometryTest, CircleThroughThreePoints) {
  AcGePoint3d centre(9, 9, 9);
  EXPECT_DOUBLE_EQ(KxCircleCen(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0), centre), 1.0);
  EXPECT_NEAR(centre.x, 0.0, 1e-12);
  EXPECT_NEAR(centre.y, 0.0, 1e-12);
  // The same circle moved: centre (3 4), radius 5 through (8 4), (3 9), (-2 4).
  double p1[3] = {8, 4, 2}, p2[3] = {3, 9, 0}, p3[3] = {-2, 4, 0}, c[3] = {0, 0, 0};
  EXPECT_DOUBLE_EQ(KxCircleCen(p1, p2, p3, c), 5.0);
  EXPECT_DOUBLE_EQ(c[0], 3.0);
  EXPECT_DOUBLE_EQ(c[1], 4.0);
  EXPECT_DOUBLE_EQ(c[2], 2.0);  // the first point's z
  // Collinear points have no circle; the centre stays as it was.
  AcGePoint3d untouched(7, 7, 7);
  EXPECT_EQ(KxCircleCen(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0), untouched), 0.0);
  EXPECT_EQ(untouched, AcGePoint3d(7, 7, 7));
  // Two of the three points the same: a circle is not fixed by two points.
  const double same = KxCircleCen(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 0, 0), untouched);
  EXPECT_EQ(same, 0.0);
  EXPECT_EQ(untouched, AcGePoint3d(7, 7, 7));
}

TEST_F(GeometryTest, BulgeSegmentToArc) {
  struct Case {
    double bulge, radius, cy;
  } cases[] = {
      {1.0, 1.0, 0.0},     // a half circle: centre at the chord's middle
      {0.5, 1.25, 0.75},   // r = L(1 + b^2)/2b = 1.25; the centre r - Lb = 0.75 off the chord
      {-0.5, 1.25, -0.75}, // the clockwise arc: its centre on the other side
      {2.0, 1.25, -0.75},  // b > 1: the larger arc, centre Lb - r = 0.75 beyond, on the far side
  };
  for (const Case& c : cases) {
    AcGePoint3d centre(9, 9, 9);
    double radius = 0;
    KxPLineToArc(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0), c.bulge, centre, radius);
    EXPECT_NEAR(radius, c.radius, 1e-12) << c.bulge;
    EXPECT_NEAR(centre.x, 0.0, 1e-12) << c.bulge;
    EXPECT_NEAR(centre.y, c.cy, 1e-12) << c.bulge;
    const double p1[3] = {-1, 0, 0}, p2[3] = {1, 0, 0};
    double ac[3] = {9, 9, 9}, ar = 0;
    KxPLineToArc(p1, p2, c.bulge, ac, &ar);
    EXPECT_NEAR(ar, c.radius, 1e-12);
    EXPECT_NEAR(ac[1], c.cy, 1e-12);
  }
  AcGePoint3d centre(9, 9, 9);
  double radius = 3;
  KxPLineToArc(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0), 0.0, centre, radius);
  EXPECT_EQ(centre, AcGePoint3d(9, 9, 9));  // a straight segment sets nothing
  EXPECT_EQ(radius, 3.0);
}

TEST_F(GeometryTest, BulgeOfThreePoints) {
  EXPECT_NEAR(KxGetTD(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0)), 1.0, 1e-12);
  EXPECT_NEAR(KxGetTD(AcGePoint3d(-1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 0, 0)), -1.0, 1e-12);
  // The arc of bulge 0.5 over (-1 0)-(1 0) passes through (0 -0.5) (sagitta L*b); run from
  // (1 0) through it to (-1 0) it turns clockwise, so the bulge is negative.
  EXPECT_NEAR(KxGetTD(AcGePoint3d(1, 0, 0), AcGePoint3d(0, -0.5, 0), AcGePoint3d(-1, 0, 0)), -0.5, 1e-12);
  // The larger arc: bulge 2 over the same chord reaches (0 -2) (sagitta L*b).
  double p1[3] = {-1, 0, 0}, p2[3] = {0, -2, 0}, p3[3] = {1, 0, 0};
  EXPECT_NEAR(KxGetTD(p1, p2, p3), 2.0, 1e-12);
}

TEST_F(GeometryTest, BulgeOfPointsWithoutAnArcIsZero) {
  const double values[] = {
      KxGetTD(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)),  // collinear
      KxGetTD(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(1, 0, 0)),  // collinear, beyond
      KxGetTD(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 0, 0)),  // no chord
  };
  for (double v : values) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(v, 0.0);
  }
}

TEST_F(GeometryTest, UnionOfTwoBoxes) {
  AcGePoint3d min, max;
  KxGetGeomExtend(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(-1, 2, 0), AcGePoint3d(3, 0, 5), min, max);
  EXPECT_EQ(min, AcGePoint3d(-1, 0, 0));
  EXPECT_EQ(max, AcGePoint3d(3, 1, 5));
}

TEST_F(GeometryTest, OffsetLineIsLeftForAPositiveDistance) {
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcDbLine* result = nullptr;
  ASSERT_EQ(KxOffsetLine(&line, 2.0, result), Acad::eOk);
  std::unique_ptr<AcDbLine> owned(result);
  EXPECT_EQ(result->startPoint(), AcGePoint3d(0, 2, 0));
  EXPECT_EQ(result->endPoint(), AcGePoint3d(10, 2, 0));
  AcDbLine* right = nullptr;
  ASSERT_EQ(KxOffsetLine(&line, -1.5, right), Acad::eOk);
  std::unique_ptr<AcDbLine> ownedRight(right);
  EXPECT_EQ(right->startPoint(), AcGePoint3d(0, -1.5, 0));
  AcDbLine* none = nullptr;
  EXPECT_EQ(KxOffsetLine(nullptr, 1.0, none), Acad::eNullEntityPointer);
  EXPECT_EQ(none, nullptr);
}

TEST_F(GeometryTest, DivideLineAtAPointOnIt) {
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcDbLine* first = nullptr;
  AcDbLine* second = nullptr;
  ASSERT_EQ(KxPtDivLine(AcGePoint3d(4, 0, 0), &line, first, second), Acad::eOk);
  std::unique_ptr<AcDbLine> a(first), b(second);
  EXPECT_EQ(first->startPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(first->endPoint(), AcGePoint3d(4, 0, 0));
  EXPECT_EQ(second->startPoint(), AcGePoint3d(10, 0, 0));  // from the end back to the point
  EXPECT_EQ(second->endPoint(), AcGePoint3d(4, 0, 0));
  EXPECT_TRUE(first->isTransient());
  for (const AcGePoint3d& off : {AcGePoint3d(4, 1, 0), AcGePoint3d(11, 0, 0), AcGePoint3d(-0.5, 0, 0)}) {
    AcDbLine* x = nullptr;
    AcDbLine* y = nullptr;
    EXPECT_EQ(KxPtDivLine(off, &line, x, y), Acad::eNullEntityPointer);  // status 20
    EXPECT_EQ(x, nullptr);
    EXPECT_EQ(y, nullptr);
  }
}

TEST_F(GeometryTest, AngleFromTheUserSystemIsSigned) {
  EXPECT_NEAR(KxGetAngUcs2Wcs(0.25), 0.25, 1e-12);  // the world system: nothing added
  // A system turned a quarter turn clockwise: its x axis points to world -y, at 3/2 pi
  // counter-clockwise from world x (the unsigned angle would give pi/2).
  ASSERT_EQ(eval("(progn (command \"ucs\" \"z\" -90) (princ))"), "");
  EXPECT_NEAR(KxGetAngUcs2Wcs(0.0), 1.5 * M_PI, 1e-9);
  ASSERT_EQ(eval("(progn (command \"ucs\" \"w\") (command \"ucs\" \"z\" 30) (princ))"), "");
  EXPECT_NEAR(KxGetAngUcs2Wcs(0.1), 0.1 + M_PI / 6, 1e-9);
}

}  // namespace
}  // namespace zyn::test
