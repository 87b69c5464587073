// The geometry LISP functions through the in-process host: argument rules, failure messages,
// and that every call gives back all the memory it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "acutads.h"
#include "lisp/geometry/line_arc_intersections.h"
#include "test_support.h"

using namespace zyn::geometry;

namespace {

struct Case {
  const char* expression;
  const char* printed;  // as prin1 prints the value, or "!error: ..." for a failed call
  const char* reason;
};

zyn::HostOptions shortestDigits() {
  zyn::HostOptions options = zyn::test::quietOptions();
  options.digits = 0;
  return options;
}

class GeometryFunctions : public ::testing::Test {
 protected:
  void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(host_.eval1(c.expression), c.printed) << c.expression << "  -- " << c.reason;
  }
  zyn::test::ModuleHost host_{shortestDigits()};
};

TEST_F(GeometryFunctions, WrongOrMissingArgumentsGiveNil) {
  expectAll({
      {"(lxa)", "nil", "no arguments"},
      {"(lxa '(0 0) '(10 0) \"c\" 2)", "nil", "a string where the centre belongs"},
      {"(lxa1 '(0 0) 10 '(5 0) 2)", "nil", "a number where p2 belongs"},
      {"(lxa1 '(-20 0) '(20 0) '(0 0) 10 1)", "nil", "a start angle with nothing after it"},
      {"(axa '(0 0) \"5\" '(8 0) 5)", "nil", "r1 must be a number"},
      {"(axa '(0 0) 5 '(8 0))", "nil", "r2 is missing"},
      {"(axa '(0 0) 5 '(8 0) \"5\")", "nil", "r2 must be a number"},
      {"(interst '(0 0) '(1 0) '(0 0) 5)", "nil", "p4 must be a point"},
      {"(arcp0 '(0 0) '(1 1) \"p3\")", "nil", "p3 must be a point"},
      {"(p_l '(0 0) '(1 1) 3)", "nil", "b must be a point"},
      {"(midp '(0 0))", "nil", "two points are needed"},
      {"(parea \"p\")", "nil", "a string is no point"},
      {"(ptoa '(0 0) \"1\" '(2 0))", "nil", "the bulge must be a number"},
      {"(atop)", "nil", "no arguments at all"},
      {"(atop T '(0 0) \"1\" 0 1)", "nil", "the radius must be a number"},
      {"(dvarc \"10\" 1)", "nil", "the radius must be a number"},
      {"(mkpatb 1 0 0 1 '(0 0))", "nil", "y2 must be a number"},
      {"(mkpata)", "nil", "no arguments"},
  });
}

TEST_F(GeometryFunctions, ExtraArgumentsAreIgnored) {
  expectAll({
      {"(midp '(0 0) '(2 4) '(9 9) \"x\")", "(1.0 2.0 0.0)", "only the first two points count"},
      {"(p_l '(0 5) '(0 0) '(10 0) 1 2)", "-5.0", "only three points count"},
      {"(dvarc 1 1 \"x\")", "(1 1.0 1.0674708086521847)", "radius and angle only"},
      {"(mkpata 1 0 0 1 0 7)", "(0.0 0.0 0.0 1.0 1.0 1.0 0.0)", "five numbers only"},
      {"(interst '(0 0) '(10 0) '(5 -5) '(5 5) T 9)", "(5.0 0.0 0.0)", "the flag and nothing more"},
      {"(car (arcp0 '(10 0) '(0 10) '(-10 0) 1))", "T", "three points only"},
      {"(ptoa '(0 0) 1.0 '(2 0) \"x\")",
       "(T (1.0 2.0510348974767112e-010 0.0) 1.0 3.1415926537948966 3.8468961349735764e-010)",
       "p1, bulge and p2 only"},
      {"(transws 100 100 1.0 '(0 0) \"x\")", "nil", "nothing is read after the offset"},
      {"(lxa '(-20 0) '(20 0) '(0 0) 10 1 2 \"extra\")", "nil",
       "an arc from 1 to 2 rad holds neither crossing; the rest is ignored"},
  });
}

TEST_F(GeometryFunctions, ShortsAndTwoDimensionalPointsAreAccepted) {
  expectAll({
      {"(lxa '(-20 0 7) '(20 0 7) '(0 0 7) 10)", "((-10.0 0.0 7.0) (10.0 0.0 7.0))",
       "z passes through from the centre and takes no part in the test"},
      {"(ptoa '(0 0) 1 '(2 0))", "(T (1.0 2.0510348974767112e-010 0.0) 1.0 3.1415926537948966 3.8468961349735764e-010)",
       "an integer bulge is the same as 1.0"},
  });
}

TEST_F(GeometryFunctions, ImageTransformFailuresUseTheirMessages) {
  expectAll({
      {"(transws)", "!error: ; error: Short of a integer value", "width missing"},
      {"(transws 2.0 1)", "!error: ; error: Expecting a integer value", "width must be a short"},
      {"(transws 100)", "!error: ; error: Short of a integer value", "height missing"},
      {"(transws 100 \"1\")", "!error: ; error: Expecting a integer value", "height must be a short"},
      {"(transws 100 100 2.0)", "!error: ; error: Short of a point value", "a scale needs an offset"},
      {"(transws 100 100 2.0 5)", "!error: ; error: Expecting a point value", "the offset is a point"},
      {"(transws 100 100 \"s\" 5)", "nil", "a non-number after the size ends the call quietly"},
      {"(cline_cir)", "!error: ; error: Short of values ", "no arguments, with the trailing blank"},
      {"(cline_cir T '(0 0))", "!error: ; error: Short of a value", "a point with nothing after it"},
      {"(cline_cir T '(0 0) \"r\")", "!error: ; error: Expecting a real or int value (radius)",
       "a point followed by neither a point nor a number"},
      {"(cline_cir T '(0 0) 5 1 \"e\")", "!error: ; error: Expecting a real or int value (end angle)",
       "a start angle followed by a non-number"},
      {"(cline_cir T 5)", "!error: ; error: Expecting a point value", "a number is not an item"},
      {"(cline_cir nil '(0 0) '(1 1) 7)", "!error: ; error: Expecting a point value",
       "the measuring pass of an auto-fit fails the same way"},
  });
}

TEST_F(GeometryFunctions, ArcsOfTheImageEndExactlyAtTheirEndAngle) {
  // Scale 1 on 100 x 100 and a radius of 40: q = 200 / 40 / 4 = 1.25, s0 = pi/12 + 0.0125,
  // N = trunc(pi / s0 + 0.5) = 11 chords per half turn.
  expectAll({
      {"(progn (transws 100 100 1.0 '(0 0)) (length (cline_cir T '(50 50) 40 0 1.0)))", "4",
       "steps of pi/11 up to 3pi/11 = 0.86, then the last chord to 1.0"},
      {"(progn (transws 100 100 1.0 '(0 0)) (last (cline_cir T '(50 50) 40 0 1.0)))",
       "(76 19 72 15 7)", "from angle 3pi/11 to exactly 1.0: (50 + 40 cos 1, 50 + 40 sin 1) is (71.6 83.7)"},
      {"(progn (transws 100 100 1.0 '(0 0)) (length (cline_cir T '(50 50) 40 6.0 0.5)))", "3",
       "start above end: the end is raised by 6.283185307, 0.78 rad in steps of pi/11"},
  });
}

TEST_F(GeometryFunctions, AutoFitWithoutAScaleGivesNilAndKeepsTheTransform) {
  expectAll({
      {"(progn (transws 100 100 2.0 '(1 2)) (cline_cir nil '(3 3) '(3 3)) "
       "(cline_cir T '(0 0) '(10 0) '(0 10) '(10 10)))",
       "((2 95 22 95 7) (2 75 22 75 7))", "a fit of a single point leaves scale 2 and offset (1 2)"},
      {"(progn (transws 0 0) (cline_cir nil '(0 0) '(10 10)))", "nil",
       "an image of no size has no scale to fit with"},
      {"(progn (transws 100 100) (cline_cir nil))", "nil", "no items: no extents, no fit"},
  });
}

TEST_F(GeometryFunctions, HugeAnglesAndFarPointsNeitherHangNorWrap) {
  expectAll({
      {"(progn (transws 100 100 1.0 '(0 0)) (length (cline_cir T '(50 50) 10 1e17 (+ 1e17 1))))", "2",
       "at 1e17 a step of a chord vanishes in rounding: the walk draws one chord and the last"},
      {"(progn (transws 100 100 1.0 '(0 0)) (cline_cir T '(0 0) '(1e9 -1e9) '(0 0) '(1 1)))",
       "((0 99 32767 32767 7) (0 99 1 98 7))", "pixels beyond 16 bits saturate"},
  });
}

TEST_F(GeometryFunctions, EveryCallReturnsItsMemory) {
  const char* calls[] = {
      "(lxa '(-20 8.5) '(20 8.5) '(0 0) 10)",
      "(axa '(0 0) 5 '(8 0) 5)",
      "(arcp0 '(10 0) '(0 10) '(-10 0))",
      "(ptoa '(0 0) 0.5 '(2 0))",
      "(atop T '(0 0) 1 0 2)",
      "(dvarc 1000 3.0)",
      "(mkpatb 1 0.2 0.3 0.7 0.6)",
      "(progn (transws 100 100 1.0 '(0 0)) (cline_cir T '(50 50) 10 '(0 0) '(1 1)))",
      "(progn (transws 100 100 1.0 '(0 0)) (cline_cir T '(50 50) 10 '(0 0) 5 1 \"e\"))",
      "(progn (transws 100 100) (cline_cir nil '(50 50) 10 '(0 0) '(1 1) 7))",
  };
  host_.eval1("(lxa '(-20 8.5) '(20 8.5) '(0 0) 10)");  // the host's own first-call allocations
  for (const char* call : calls) zyn::test::expectNoLiveAllocationsLeft(host_, call);
}

// ---- lxa and axa against the routines on random figures ---------------------------------------

std::vector<double> numbersIn(const std::string& printed) {
  std::vector<double> values;
  std::string token;
  std::istringstream in(printed);
  for (char c; in.get(c);) {
    if (c == '(' || c == ')' || c == ' ') {
      if (!token.empty()) values.push_back(std::stod(token));
      token.clear();
    } else {
      token += c;
    }
  }
  return values;
}

std::string numberText(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string pointText(double x, double y) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "'(%.17g %.17g)", x, y);
  return buf;
}

TEST_F(GeometryFunctions, LxaAndAxaListTheRoutinesPointsFirstMetFirst) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-1000.0, 1000.0), radius(1.0, 1000.0);
  int points = 0;
  for (int trial = 0; trial < 300; ++trial) {
    ads_point a = {coord(rng), coord(rng), 0}, b = {coord(rng), coord(rng), 0};
    ads_point c = {coord(rng) / 2, coord(rng) / 2, 0}, c2 = {c[X] + coord(rng) / 2, c[Y], 0};
    const double r = radius(rng), r2 = radius(rng);
    ads_point out[2];
    const int n = LineArcInters(a, b, c, r, 0, 0, false, out);
    const std::string lxa = host_.eval1("(lxa " + pointText(a[X], a[Y]) + " " + pointText(b[X], b[Y]) + " " +
                                        pointText(c[X], c[Y]) + " " + numberText(r) + ")");
    std::vector<double> got = numbersIn(lxa == "nil" ? "" : lxa);
    ASSERT_EQ(got.size(), static_cast<size_t>(3 * n)) << lxa;
    for (int i = 0; i < n; ++i) {
      // The list holds the points in the reverse of the routine's order.
      EXPECT_NEAR(got[3 * i], out[n - 1 - i][X], 1e-6) << lxa;
      EXPECT_NEAR(got[3 * i + 1], out[n - 1 - i][Y], 1e-6) << lxa;
    }
    const int m = ArcArcInters(c, r, 0, 0, false, c2, r2, 0, 0, false, out);
    const std::string axa = host_.eval1("(axa " + pointText(c[X], c[Y]) + " " + numberText(r) + " " +
                                        pointText(c2[X], c2[Y]) + " " + numberText(r2) + ")");
    got = numbersIn(axa == "nil" ? "" : axa);
    ASSERT_EQ(got.size(), static_cast<size_t>(3 * m)) << axa;
    for (int i = 0; i < m; ++i) {
      EXPECT_NEAR(got[3 * i], out[m - 1 - i][X], 1e-6) << axa;
      EXPECT_NEAR(got[3 * i + 1], out[m - 1 - i][Y], 1e-6) << axa;
    }
    points += n + m;
  }
  EXPECT_GT(points, 100);
}

}  // namespace
