// Bulge segments and arcs: the two conversions undo each other, and the chord division of an arc.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "lisp/geometry/arcs_and_bulges.h"

using namespace zyn::geometry;

namespace {

using zyn::geometry::ArcDescription;
using zyn::geometry::ChordDivision;

TEST(BulgesAndArcs, ArcToBulgeUndoesBulgeToArc) {
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> coord(-1000.0, 1000.0), bulge(-5.0, 5.0);
  for (int trial = 0; trial < 5000; ++trial) {
    const ads_point p1 = {coord(rng), coord(rng), 0}, p2 = {coord(rng), coord(rng), 0};
    const double b = bulge(rng);
    if (std::fabs(b) < 1e-3 || std::hypot(p2[X] - p1[X], p2[Y] - p1[Y]) < 1.0) continue;
    ArcDescription arc;
    ASSERT_TRUE(zyn::geometry::bulgeToArc(p1, b, p2, arc));
    EXPECT_EQ(arc.counterClockwise, b > 0);
    EXPECT_NEAR(std::hypot(p1[X] - arc.centre[X], p1[Y] - arc.centre[Y]), arc.radius, 1e-6 * arc.radius);
    EXPECT_NEAR(std::hypot(p2[X] - arc.centre[X], p2[Y] - arc.centre[Y]), arc.radius, 1e-6 * arc.radius);

    ads_point q1, q2;
    double back = 0;
    ASSERT_TRUE(zyn::geometry::arcToBulge(arc.counterClockwise, arc.centre, arc.radius, arc.start,
                                         arc.end, q1, back, q2));
    // Angles wrap at 6.283185307, not 2 pi: ends move by about radius * 2e-10.
    const double tol = 1e-6 * std::fmax(1.0, arc.radius);
    EXPECT_NEAR(q1[X], p1[X], tol);
    EXPECT_NEAR(q1[Y], p1[Y], tol);
    EXPECT_NEAR(q2[X], p2[X], tol);
    EXPECT_NEAR(q2[Y], p2[Y], tol);
    EXPECT_NEAR(back, b, 1e-6 * std::fmax(1.0, std::fabs(b))) << "p1 " << p1[X] << "," << p1[Y];
  }
}

TEST(BulgesAndArcs, DegenerateCasesGiveNoResult) {
  const ads_point o = {0, 0, 0}, p = {2, 0, 0};
  ArcDescription arc;
  EXPECT_FALSE(zyn::geometry::bulgeToArc(o, 0.0, p, arc)) << "a bulge of 0 is straight";
  EXPECT_FALSE(zyn::geometry::bulgeToArc(o, -0.0, p, arc)) << "so is -0";
  ads_point q1, q2;
  double b;
  EXPECT_FALSE(zyn::geometry::arcToBulge(true, o, 5.0, 1.0, 1.0, q1, b, q2)) << "equal angles";
  EXPECT_FALSE(zyn::geometry::arcToBulge(false, o, 0.0, 0.0, 2.0, q1, b, q2)) << "radius 0";
  // The half chord of this half circle rounds above the radius; the centre lies on the chord.
  ASSERT_TRUE(zyn::geometry::arcToBulge(true, o, 0.1, 1.0, 1.0 + std::numbers::pi, q1, b, q2));
  EXPECT_FALSE(std::isnan(b));
  EXPECT_NEAR(b, 1.0, 1e-12);
}

// dvarc's results for a half circle of radius 1000, one chord, radius 0 and too many chords:
// tests/scenarios/geometry_arcs.cases.
TEST(ChordDivision, CountStepAndVertexRadius) {
  struct Case {
    double r, a;
    int count;
    const char* reason;
  } cases[] = {
      {100, 2 * std::numbers::pi, 3, "0.015 * 2pi * 21.54 = 2.03"},
  };
  for (const Case& c : cases) {
    ChordDivision d;
    ASSERT_TRUE(zyn::geometry::chordsForArc(c.r, c.a, d)) << c.reason;
    EXPECT_EQ(d.count, c.count) << c.reason;
    EXPECT_DOUBLE_EQ(d.step, c.a / c.count) << c.reason;
    // The chords' midpoints lie at vertexRadius * cos(step / 2), as far inside r as the
    // vertices lie outside it: r * r = vertexRadius * midpoint distance.
    EXPECT_NEAR(d.vertexRadius * d.vertexRadius * std::cos(0.5 * d.step), c.r * c.r, 1e-9 * c.r * c.r) << c.reason;
  }
  ChordDivision d;
  EXPECT_TRUE(zyn::geometry::chordsForArc(10, 7.0, d));
  EXPECT_EQ(d.vertexRadius, 10.0) << "a single chord of 7 rad: cos(3.5) < 0 keeps the radius";
  EXPECT_FALSE(zyn::geometry::chordsForArc(-5, 1, d)) << "negative radius";
  EXPECT_FALSE(zyn::geometry::chordsForArc(5, 0, d)) << "angle 0";
}

}  // namespace
