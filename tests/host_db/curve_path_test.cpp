// The B-spline evaluation and the curve paths of entities: which data make a curve, the span a
// knot belongs to, and measures the scenarios do not reach. The curve functions' values from
// LISP are in the vla_curves* scenarios.
#include <gtest/gtest.h>

#include <cmath>

#include "db/curve_measure.h"
#include "db/curve_path.h"
#include "db/spline_curve.h"
#include "db/vector3.h"
#include "db_test_util.h"

namespace zyn::db {
namespace {

using namespace zyn::db::test;

bool near(const Point3& a, const Point3& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-12;
}

Nurbs bezier() { return {3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, {}}; }

TEST(Nurbs, OnlyDataThatDefineACurveAreValid) {
  struct Case {
    const char* why;
    Nurbs spline;
    bool valid;
  };
  Nurbs down = bezier(), short_ = bezier(), zeroWeight = bezier(), fewWeights = bezier(), flat = bezier(),
        fewPoints = bezier(), degree0 = bezier();
  down.knots = {0, 0, 0, 0, 1, 1, 0.5, 1};
  short_.knots.pop_back();
  zeroWeight.weights = {1, 0, 1, 1};
  fewWeights.weights = {1, 1};
  flat.knots = {1, 1, 1, 1, 1, 1, 1, 1};
  fewPoints.control.pop_back();
  degree0.degree = 0;
  const Case cases[] = {
      {"four control points, eight clamped knots", bezier(), true},
      {"knots that go down", down, false},
      {"count + degree knots, one short", short_, false},
      {"a weight of zero", zeroWeight, false},
      {"weights for only two of four control points", fewWeights, false},
      {"knots that span nothing", flat, false},
      {"fewer control points than degree + 1 (and the knots no longer match)", fewPoints, false},
      {"degree 0", degree0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidNurbs(c.spline), c.valid) << c.why;
}

TEST(Nurbs, AKnotBelongsToTheSpanAfterItAndTheEndToTheLastSpan) {
  // Quadratic, knots 0 0 0 1 1 2 2 2: spans [0,1] (index 2) and [1,2] (index 4); index 3 is empty.
  const Nurbs s{2, {0, 0, 0, 1, 1, 2, 2, 2}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}, {}};
  EXPECT_EQ(nurbsSpan(s, 0.0), 2);
  EXPECT_EQ(nurbsSpan(s, 0.5), 2);
  EXPECT_EQ(nurbsSpan(s, 1.0), 4);
  EXPECT_EQ(nurbsSpan(s, 2.0), 4);
  // The double knot at 1 makes the curve pass through the middle control point (2,0) with a corner:
  // from the left it heads 2 (P2 - P1) / (1 - 0) = (2,-2), from the right 2 (P3 - P2) / (2 - 1) = (2,2).
  Point3 left[3], right[3];
  nurbsDerivatives(s, 2, 1.0, left);
  nurbsDerivatives(s, 4, 1.0, right);
  EXPECT_TRUE(near(left[0], {2, 0, 0}));
  EXPECT_TRUE(near(right[0], {2, 0, 0}));
  EXPECT_TRUE(near(left[1], {2, -2, 0}));
  EXPECT_TRUE(near(right[1], {2, 2, 0}));
  // Each span is a parabola: its second derivative is 2 (P0 - 2 P1 + P2) over the span squared.
  EXPECT_TRUE(near(left[2], {0, -4, 0}));
  EXPECT_TRUE(near(right[2], {0, -4, 0}));
}

TEST(Nurbs, EqualWeightsChangeNothing) {
  Nurbs weighted = bezier();
  weighted.weights = {3, 3, 3, 3};
  for (double u : {0.0, 0.3, 0.5, 1.0}) {
    Point3 a[3], b[3];
    nurbsDerivatives(bezier(), nurbsSpan(bezier(), u), u, a);
    nurbsDerivatives(weighted, nurbsSpan(weighted, u), u, b);
    for (int d = 0; d < 3; ++d) EXPECT_TRUE(near(a[d], b[d])) << "u " << u << " derivative " << d;
  }
}

TEST(CatmullRom, ASpanRunsBetweenItsMiddlePointsWithTheNeighboursTangents) {
  const Point3 p0{0, 0, 0}, p1{1, 2, 0}, p2{4, 2, 1}, p3{5, 0, 3};
  Point3 c[4];
  catmullRomSpan(p0, p1, p2, p3, c);
  const Point3 end = c[0] + c[1] + c[2] + c[3];                  // t = 1
  const Point3 endTangent = c[1] + 2.0 * c[2] + 3.0 * c[3];      // d/dt at t = 1
  EXPECT_TRUE(near(c[0], p1));
  EXPECT_TRUE(near(end, p2));
  EXPECT_TRUE(near(c[1], 0.5 * (p2 - p0)));
  EXPECT_TRUE(near(endTangent, 0.5 * (p3 - p1)));
}

TEST(CurvePath, EntitiesThatAreNoCurveHaveNoPath) {
  struct Case {
    const char* why;
    Groups list;
  };
  const Case cases[] = {
      {"a text", {str(0, L"TEXT"), pt(10, 0, 0), real(40, 1), str(1, L"A")}},
      {"an ellipse without a major axis",
       {str(0, L"ELLIPSE"), str(100, L"AcDbEntity"), str(100, L"AcDbEllipse"), pt(10, 0, 0), pt(11, 0, 0),
        real(40, 0.5)}},
      {"a spline whose knots go down and that has no fit points",
       {str(0, L"SPLINE"), str(100, L"AcDbEntity"), str(100, L"AcDbSpline"), i16(70, 8), i16(71, 1), real(40, 0),
        real(40, 1), real(40, 0), real(40, 1), pt(10, 0, 0), pt(10, 1, 0)}},
      {"a spline with a single fit point",
       {str(0, L"SPLINE"), str(100, L"AcDbEntity"), str(100, L"AcDbSpline"), i16(71, 3), pt(11, 1, 1)}},
  };
  for (const Case& c : cases) {
    Database db;
    const Object* e = make(db, c.list);
    ASSERT_TRUE(e) << c.why;
    CurvePath path;
    EXPECT_FALSE(curvePathOf(db, *e, path)) << c.why;
  }
}

TEST(CurvePath, ACuspIsMeasuredToItsClosedFormLength) {
  // The Bezier (0,0) (1,1) (0,1) (1,0) stops at t = 1/2: x' = 3 (1 - 2t)^2, y' = 3 (1 - 2t). With
  // s = 1 - 2t its length is 3 times the integral of s sqrt(s^2 + 1) from 0 to 1: 2 sqrt 2 - 1.
  Database db;
  const Object* e = make(db, {str(0, L"SPLINE"), str(100, L"AcDbEntity"), str(100, L"AcDbSpline"), i16(70, 8),
                              i16(71, 3), real(40, 0), real(40, 0), real(40, 0), real(40, 0), real(40, 1), real(40, 1),
                              real(40, 1), real(40, 1), pt(10, 0, 0), pt(10, 1, 1), pt(10, 0, 1), pt(10, 1, 0)});
  ASSERT_TRUE(e);
  CurvePath path;
  ASSERT_TRUE(curvePathOf(db, *e, path));
  EXPECT_NEAR(pathLength(path), 2 * std::sqrt(2.0) - 1, 1e-10);
  const std::optional<double> half = paramAtDistance(path, pathLength(path) / 2);
  ASSERT_TRUE(half);
  EXPECT_NEAR(*half, 0.5, 1e-8);  // the curve is symmetric about its cusp
  EXPECT_FALSE(paramAtDistance(path, pathLength(path) + 1e-3));
  EXPECT_FALSE(paramAtDistance(path, -1e-3));
}

TEST(CurvePath, ASplineOfOnePointHasNoLengthOrArea) {
  // Four equal control points away from the origin: every derivative is round-off.
  Database db;
  const Object* e = make(db, {str(0, L"SPLINE"), str(100, L"AcDbEntity"), str(100, L"AcDbSpline"), i16(71, 3),
                              real(40, 0), real(40, 0), real(40, 0), real(40, 0), real(40, 1), real(40, 1), real(40, 1),
                              real(40, 1), pt(10, 0.1, 0.3, 0.7), pt(10, 0.1, 0.3, 0.7), pt(10, 0.1, 0.3, 0.7),
                              pt(10, 0.1, 0.3, 0.7)});
  ASSERT_TRUE(e);
  CurvePath path;
  ASSERT_TRUE(curvePathOf(db, *e, path));
  EXPECT_NEAR(pathLength(path), 0, 1e-12);
  EXPECT_NEAR(pathArea(path), 0, 1e-12);
  EXPECT_TRUE(near(nearestPoint(path, {1, 1, 1}, false).point, {0.1, 0.3, 0.7}));
}

TEST(CurvePath, AZeroLengthLineStaysAtItsPoint) {
  Database db;
  const Object* e = make(db, {str(0, L"LINE"), pt(10, 2, 3), pt(11, 2, 3)});
  ASSERT_TRUE(e);
  CurvePath path;
  ASSERT_TRUE(curvePathOf(db, *e, path));
  EXPECT_EQ(path.endParam(), 0.0);
  EXPECT_EQ(pathLength(path), 0.0);
  EXPECT_TRUE(near(nearestPoint(path, {9, 9, 9}, true).point, {2, 3, 0}));
  EXPECT_EQ(pathArea(path), 0.0);
}

}  // namespace
}  // namespace zyn::db
