// The shared intersection routines on hand-worked figures, and a property check on random ones.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "lisp/geometry/line_arc_intersections.h"

using namespace zyn::geometry;

namespace {

struct Pt {
  double x, y;
};

void set(ads_point p, Pt q) {
  p[X] = q.x;
  p[Y] = q.y;
  p[Z] = 0.0;
}

constexpr double kNear = 1e-9;
// Feet and chord points are found along normals at the ten-decimal quarter turn 1.570796327,
// which moves them by up to about 2e-10 times the distance (here at most 10).
constexpr double kNearNormal = 1e-8;

// The side a point lies on, and a = b, as p_l gives them: tests/scenarios/geometry_arcs.cases.
TEST(PtLineSignedDis, ShortLinesFallBackToTheDistance) {
  struct Case {
    Pt p, a, b;
    double expected;
    const char* reason;
  } cases[] = {
      {{7, 0}, {0, 0}, {10, 0}, 0.0, "on the line"},
      {{3, 4}, {0, 0}, {0.003, 0}, 5.0, "squared length 9e-6 is below 1e-5: distance from a"},
      {{3, 4}, {0, 0}, {0.004, 0}, -4.0, "squared length 1.6e-5 is above 1e-5: the line distance"},
  };
  for (const Case& c : cases) {
    ads_point p, a, b;
    set(p, c.p);
    set(a, c.a);
    set(b, c.b);
    EXPECT_NEAR(PtLineSignedDis(p, a, b), c.expected, kNear) << c.reason;
  }
}

// A segment against the circle (0 0) r 10 unless the case gives an arc.
struct LineCase {
  Pt a, b;
  double start, end;
  bool isArc;
  std::vector<Pt> expected;  // in the order written: P+ before P-
  const char* reason;
};

void checkLineRoutine(decltype(&LineArcInters) routine, const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    ads_point a, b, centre = {0, 0, 0}, out[2];
    set(a, c.a);
    set(b, c.b);
    const int n = routine(a, b, centre, 10.0, c.start, c.end, c.isArc, out);
    ASSERT_EQ(n, static_cast<int>(c.expected.size())) << c.reason;
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(out[i][X], c.expected[i].x, kNearNormal) << c.reason << " point " << i;
      EXPECT_NEAR(out[i][Y], c.expected[i].y, kNearNormal) << c.reason << " point " << i;
    }
  }
}

Pt onCircle(double angle) { return {10 * std::cos(angle), 10 * std::sin(angle)}; }
Pt far(double angle) { return {20 * std::cos(angle), 20 * std::sin(angle)}; }

TEST(LineArcInters, SecantsTangentsAndSegmentEnds) {
  const double h85 = std::sqrt(100 - 8.5 * 8.5);
  checkLineRoutine(LineArcInters, {
      {{-20, 0}, {20, 0}, 0, 0, false, {{10, 0}, {-10, 0}}, "through the centre: P+ ahead first"},
      {{20, 0}, {-20, 0}, 0, 0, false, {{-10, 0}, {10, 0}}, "reversed: P+ is still the one ahead"},
      {{-20, 8.5}, {20, 8.5}, 0, 0, false, {{h85, 8.5}, {-h85, 8.5}}, "r - d = 1.5: a clear secant"},
      {{-20, 9.4}, {20, 9.4}, 0, 0, false, {{0, 9.4}}, "r - d = 0.6: near tangent, the foot only"},
      {{-20, -9.4}, {20, -9.4}, 0, 0, false, {{0, -9.4}}, "the foot on the other side of the centre"},
      {{-20, 10.9}, {20, 10.9}, 0, 0, false, {{0, 10.9}}, "0.9 outside still counts as touching"},
      {{-20, 11.1}, {20, 11.1}, 0, 0, false, {}, "1.1 outside misses"},
      {{-5, 0}, {9.6, 0}, 0, 0, false, {{10, 0}}, "0.4 beyond the segment's end is accepted"},
      {{-5, 0}, {9.4, 0}, 0, 0, false, {}, "0.6 beyond the end is not"},
      {{-20, 0}, {-10.4, 0}, 0, 0, false, {{-10, 0}}, "0.4 short of P- is accepted"},
  });
}

TEST(LineArcInters, ArcRangesWrapAndWidenByAnArcLengthOfOne) {
  const double up = 1.05, out = 1.15, wrapped = 0.1, pi = std::numbers::pi;
  checkLineRoutine(LineArcInters, {
      {far(wrapped + pi), far(wrapped), 6.0, 0.5, true, {onCircle(wrapped)},
       "an arc from 6.0 to 0.5 passes through 0 and holds the angle 0.1"},
      {far(up + pi), far(up), 0.0, 1.0, true, {onCircle(up)},
       "arc length 0.5 beyond the end angle 1.0 (r 10: 0.05 rad) is within the widening"},
      {far(out + pi), far(out), 0.0, 1.0, true, {},
       "arc length 1.5 beyond the end is not, and the opposite point is off the arc"},
      {far(0.45 + pi), far(0.45), 0.5, 1.5, true, {onCircle(0.45)},
       "arc length 0.5 before the start angle 0.5 is within the widening too"},
      {far(-0.05 + pi), far(-0.05), 0.0, 1.0, true, {},
       "before a start of 0 the angle reads 6.23, above the widened end: only raised angles wrap"},
  });
}

TEST(LineArcCross, OnlyLinesWellInsideTheCircleCross) {
  const double h899 = std::sqrt(100 - 8.99 * 8.99);
  checkLineRoutine(LineArcCross, {
      {{-20, 8.99}, {20, 8.99}, 0, 0, false, {{h899, 8.99}, {-h899, 8.99}}, "8.99 < r - 1"},
      {{-20, 9.0}, {20, 9.0}, 0, 0, false, {}, "d = r - 1 exactly is not strictly inside"},
      {{-20, 9.4}, {20, 9.4}, 0, 0, false, {}, "a near tangent gives nothing"},
      {{-5, 0}, {9.6, 0}, 0, 0, false, {{10, 0}}, "the same on-segment slack as LineArcInters"},
      {far(0.1 + std::numbers::pi), far(0.1), 6.0, 0.5, true, {onCircle(0.1)}, "the wrapped arc"},
  });
}

struct CircleCase {
  Pt c1;
  double r1, s1, e1;
  bool arc1;
  Pt c2;
  double r2, s2, e2;
  bool arc2;
  std::vector<Pt> expected;
  const char* reason;
};

TEST(ArcArcInters, CrossingTouchingAndApart) {
  const double pi = std::numbers::pi;
  const std::vector<CircleCase> cases = {
      {{0, 0}, 5, 0, 0, false, {8, 0}, 5, 0, 0, false, {{4, 3}, {4, -3}},
       "3-4-5 triangles: the point left of c1->c2 first"},
      {{0, 0}, 5, 0, 0, false, {5, 0}, 8, 0, 0, false, {{-1.4, -4.8}, {-1.4, 4.8}},
       "r2 > r1 and r2 > d: exchanged, so left and right are seen from c2 towards c1"},
      {{5, 0}, 8, 0, 0, false, {0, 0}, 5, 0, 0, false, {{-1.4, -4.8}, {-1.4, 4.8}},
       "the same circles given the other way round"},
      {{0, 0}, 5, 0, 0, false, {10.5, 0}, 5, 0, 0, false, {{5.25, 0}},
       "touching from outside within 1.0: the chord's foot on the line of centres"},
      {{0, 0}, 10, 0, 0, false, {4.5, 0}, 5, 0, 0, false, {{(100 + 20.25 - 25) / 9.0, 0}},
       "touching from inside within 1.0: m = (r1^2 + d^2 - r2^2) / 2d"},
      {{0, 0}, 5, 0, 0, false, {11.5, 0}, 5, 0, 0, false, {}, "apart by 1.5"},
      {{0, 0}, 5, 0, 0, false, {0.5, 0}, 8, 0, 0, false, {}, "centres closer than 1.0"},
      {{0, 0}, 5, 0, 0, false, {0, 0}, 5, 0, 0, false, {}, "concentric"},
      {{0, 0}, 10, 0, 0, false, {2, 0}, 5, 0, 0, false, {}, "one well inside the other"},
      {{0, 0}, 5, 0, pi / 2, true, {8, 0}, 5, 0, 0, false, {{4, 3}},
       "the first as the quarter arc 0..pi/2 keeps only the upper point"},
      {{0, 0}, 5, 0, 0, false, {8, 0}, 5, 3 * pi / 2, pi / 2, true, {},
       "the second as the right half (wrapping through 0) holds neither point"},
      {{0, 0}, 5, 0, 0, false, {8, 0}, 5, pi / 2, 3 * pi / 2, true, {{4, 3}, {4, -3}},
       "the second as the left half holds both"},
  };
  for (const CircleCase& c : cases) {
    ads_point c1, c2, out[2];
    set(c1, c.c1);
    set(c2, c.c2);
    const int n = ArcArcInters(c1, c.r1, c.s1, c.e1, c.arc1, c2, c.r2, c.s2, c.e2, c.arc2, out);
    ASSERT_EQ(n, static_cast<int>(c.expected.size())) << c.reason;
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(out[i][X], c.expected[i].x, 1e-8) << c.reason << " point " << i;
      EXPECT_NEAR(out[i][Y], c.expected[i].y, 1e-8) << c.reason << " point " << i;
    }
  }
}

// ---- random figures with radii and coordinates up to 1000 -------------------------------------

double distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the point lies along a->b (0 at a, |ab| at b) and how far it is from the line.
struct AlongLine {
  double along, off;
};
AlongLine alongLine(Pt a, Pt b, Pt p) {
  const double len = distance(a, b);
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  return {(p.x - a.x) * ux + (p.y - a.y) * uy, std::fabs(-(p.x - a.x) * uy + (p.y - a.y) * ux)};
}

Pt toPt(const ads_point p) { return {p[X], p[Y]}; }

bool contains(const ads_point* out, int n, Pt p, double tol) {
  for (int i = 0; i < n; ++i)
    if (distance(toPt(out[i]), p) < tol) return true;
  return false;
}

TEST(IntersectionProperties, SegmentResultsLieOnTheCircleAndTheSegmentAndClearCrossingsAreFound) {
  std::mt19937 rng(20260315);
  std::uniform_real_distribution<double> coord(-1000.0, 1000.0), radius(1.0, 1000.0);
  int crossingsChecked = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const Pt a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)}, c{coord(rng) / 2, coord(rng) / 2};
    const double r = radius(rng);
    if (distance(a, b) < 1.0) continue;
    ads_point pa, pb, pc;
    set(pa, a);
    set(pb, b);
    set(pc, c);
    for (auto routine : {LineArcInters, LineArcCross}) {
      ads_point out[2];
      const int n = routine(pa, pb, pc, r, 0, 0, false, out);
      for (int i = 0; i < n; ++i) {
        const Pt x = toPt(out[i]);
        EXPECT_LE(std::fabs(distance(c, x) - r), 1.0 + 1e-9) << "on the circle within 1.0";
        const AlongLine at = alongLine(a, b, x);
        EXPECT_LT(at.off, 1e-6) << "on the line";
        EXPECT_GT(at.along, -0.5 - 1e-9) << "at most 0.5 before the start";
        EXPECT_LT(at.along, distance(a, b) + 0.5 + 1e-9) << "at most 0.5 past the end";
      }
      // The true crossings of a line well inside the circle, well inside the segment, are found.
      const AlongLine foot = alongLine(a, b, c);
      if (r - foot.off <= 1.0 + 1e-6) continue;
      const double h = std::sqrt(r * r - foot.off * foot.off);
      const double len = distance(a, b);
      for (double along : {foot.along - h, foot.along + h}) {
        if (along < 1e-6 || along > len - 1e-6) continue;
        const Pt x{a.x + (b.x - a.x) * along / len, a.y + (b.y - a.y) * along / len};
        EXPECT_TRUE(contains(out, n, x, 1e-6)) << "a clear crossing is found";
        ++crossingsChecked;
      }
    }
  }
  EXPECT_GT(crossingsChecked, 1000) << "the random figures must exercise crossings";
}

TEST(IntersectionProperties, ClearCircleCrossingsLieOnBothCirclesAndAreNeverMissed) {
  std::mt19937 rng(19990101);
  std::uniform_real_distribution<double> coord(-1000.0, 1000.0), radius(1.0, 1000.0);
  int clear = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const Pt c1{coord(rng), coord(rng)};
    const Pt c2{c1.x + coord(rng) / 2, c1.y + coord(rng) / 2};
    const double r1 = radius(rng), r2 = radius(rng);
    const double d = distance(c1, c2);
    const bool isClear = d > 1.0 && std::fabs(d - (r1 + r2)) > 1.0 && std::fabs(d - std::fabs(r1 - r2)) > 1.0;
    const bool crossing = d < r1 + r2 && d > std::fabs(r1 - r2);
    ads_point p1, p2, out[2];
    set(p1, c1);
    set(p2, c2);
    const int n = ArcArcInters(p1, r1, 0, 0, false, p2, r2, 0, 0, false, out);
    if (!isClear) continue;
    ASSERT_EQ(n, crossing ? 2 : 0) << "a clear crossing gives two points, a clear miss none";
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(distance(c1, toPt(out[i])), r1, 1e-6) << "on the first circle";
      EXPECT_NEAR(distance(c2, toPt(out[i])), r2, 1e-6) << "on the second circle";
    }
    if (crossing) ++clear;
  }
  EXPECT_GT(clear, 1000) << "the random figures must exercise crossings";
}

TEST(IntersectionProperties, ArcResultsLieWithinTheWidenedArc) {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<double> coord(-1000.0, 1000.0), radius(2.0, 1000.0),
      angle(0.0, 2 * std::numbers::pi);
  for (int trial = 0; trial < 20000; ++trial) {
    const Pt a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)}, c{coord(rng) / 2, coord(rng) / 2};
    const double r = radius(rng), start = angle(rng), end = angle(rng);
    ads_point pa, pb, pc, out[2];
    set(pa, a);
    set(pb, b);
    set(pc, c);
    const int n = LineArcInters(pa, pb, pc, r, start, end, true, out);
    const double span = std::fmod(end - start + 4 * std::numbers::pi, 2 * std::numbers::pi);
    for (int i = 0; i < n; ++i) {
      const double theta = std::atan2(out[i][Y] - c.y, out[i][X] - c.x);
      const double past = std::fmod(theta - start + 4 * std::numbers::pi, 2 * std::numbers::pi);
      // Within the arc, or within an arc length of 1.0 (plus the rounding of the constants) of an end.
      const double slack = 1.0 / r + 1e-6;
      EXPECT_TRUE(past <= span + slack || past >= 2 * std::numbers::pi - slack)
          << "angle " << theta << " outside the arc " << start << ".." << end;
    }
  }
}

}  // namespace
