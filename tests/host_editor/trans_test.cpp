// acedTrans and trans on cases worked out by hand: a moved and turned UCS, entities with their
// own extrusion, displacements, and a display system that zoom and pan leave alone.
#include <gtest/gtest.h>

#include <cmath>

#include "acdbads.h"
#include "acedcmd.h"
#include "acedads.h"
#include "acedtrans.h"
#include "editor_test_support.h"

namespace zyn::editor {
namespace {

resbuf code(short c) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = c;
  return rb;
}

resbuf entity(const ads_name name) {
  resbuf rb{};
  rb.restype = RTENAME;
  rb.resval.rlname[0] = name[0];
  rb.resval.rlname[1] = name[1];
  return rb;
}

resbuf vector(double x, double y, double z) {
  resbuf rb{};
  rb.restype = RT3DPOINT;
  rb.resval.rpoint[X] = x, rb.resval.rpoint[Y] = y, rb.resval.rpoint[Z] = z;
  return rb;
}

struct TransCase {
  resbuf from, to;
  bool displacement;
  ads_point in, expected;
  const char* reason;
};

void expectCases(const std::vector<TransCase>& cases) {
  for (const TransCase& c : cases) {
    ads_point out;
    ASSERT_EQ(acedTrans(c.in, &c.from, &c.to, c.displacement, out), RTNORM) << c.reason;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-12) << c.reason << " (coordinate " << i << ")";
  }
}

// The UCS of these tests: origin (10,5,0), turned a quarter about Z, so its X axis is the
// world's Y and its Y axis the world's -X.
void setTurnedUcs() {
  const ads_point origin = {10, 5, 0};
  ASSERT_EQ(acedCommandS(RTSTR, L"ucs", RTSTR, L"o", RT3DPOINT, origin, RTNONE), RTNORM);
  ASSERT_EQ(acedCommandS(RTSTR, L"ucs", RTSTR, L"z", RTREAL, 90.0, RTNONE), RTNORM);
}

TEST(Trans, BetweenTheWorldAndAMovedTurnedUcs) {
  test::EditorHost h;
  setTurnedUcs();
  resbuf xdir{};
  ASSERT_EQ(acedGetVar(L"ucsxdir", &xdir), RTNORM);
  EXPECT_NEAR(xdir.resval.rpoint[X], 0.0, 1e-12);  // the UCS X axis is the world's Y
  EXPECT_NEAR(xdir.resval.rpoint[Y], 1.0, 1e-12);
  expectCases({
      {code(0), code(1), false, {10, 5, 0}, {0, 0, 0}, "the UCS origin is its own (0,0,0)"},
      {code(0), code(1), false, {10, 7, 0}, {2, 0, 0}, "2 along world Y is 2 along the UCS X axis"},
      {code(0), code(1), false, {8, 5, 3}, {0, 2, 3}, "2 along world -X is 2 along UCS Y; Z stays"},
      {code(1), code(0), false, {1, 2, 0}, {8, 6, 0}, "origin + 1 world Y + 2 world -X"},
      {code(0), code(1), true, {1, 0, 0}, {0, -1, 0}, "a displacement turns but does not move"},
      {code(1), code(0), true, {1, 0, 0}, {0, 1, 0}, "the UCS X axis in the world, origin ignored"},
      {code(0), code(2), false, {3, 4, 5}, {3, 4, 5}, "plan view, target at 0: the DCS is the WCS"},
      {code(1), code(2), false, {0, 0, 0}, {10, 5, 0}, "the UCS origin on the display"},
      {code(2), code(1), true, {0, 1, 0}, {1, 0, 0}, "display up is the UCS X axis"},
  });
}

TEST(Trans, EntitySystemsFollowTheArbitraryAxisRule) {
  test::EditorHost h;
  ASSERT_EQ(h.eval1("(entmake '((0 . \"CIRCLE\") (10 2.0 3.0 4.0) (40 . 1.0) (210 0.0 0.0 -1.0)))").rfind("((0", 0), 0u);
  ads_name down;
  ASSERT_EQ(acdbEntLast(down), RTNORM);
  ASSERT_NE(h.eval1("(entmake '((0 . \"CIRCLE\") (10 2.0 3.0 4.0) (40 . 1.0) (210 1.0 0.0 0.0)))"), "nil");
  ads_name sideways;
  ASSERT_EQ(acdbEntLast(sideways), RTNORM);
  ASSERT_NE(h.eval1("(entmake '((0 . \"LINE\") (10 1.0 2.0 3.0) (11 4.0 5.0 6.0) (210 1.0 0.0 0.0)))"), "nil");
  ads_name line;
  ASSERT_EQ(acdbEntLast(line), RTNORM);
  expectCases({
      // Extrusion -Z: near the Z axis, Ax = Wy x N = (-1,0,0), Ay = N x Ax = (0,1,0).
      {entity(down), code(0), false, {2, 3, 4}, {-2, 3, -4}, "x goes to -X, y stays, z goes to -Z"},
      {code(0), entity(down), false, {-2, 3, -4}, {2, 3, 4}, "and back"},
      // Extrusion +X: far from Z, Ax = Wz x N = (0,1,0), Ay = N x Ax = (0,0,1).
      {entity(sideways), code(0), false, {2, 3, 4}, {4, 2, 3}, "x to Y, y to Z, z to X"},
      {vector(1, 0, 0), code(0), false, {2, 3, 4}, {4, 2, 3}, "an extrusion vector names the same system"},
      {entity(sideways), code(0), true, {1, 0, 0}, {0, 1, 0}, "a displacement along the entity's x"},
      {entity(line), code(0), false, {1, 2, 3}, {1, 2, 3}, "a line keeps world points whatever its extrusion"},
  });
  setTurnedUcs();
  expectCases({
      // (2,3,0) of the -Z system is world (-2,3,0); from the UCS origin that is (-12,-2,0), which
      // is -2 along the UCS X axis (world Y) and 12 along UCS Y (world -X).
      {entity(down), code(1), false, {2, 3, 0}, {-2, 12, 0}, "entity system to the turned UCS"},
  });
}

TEST(Trans, RefusesWhatNamesNoSystem) {
  test::EditorHost h;
  ASSERT_NE(h.eval1("(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))"), "nil");
  ads_name gone;
  ASSERT_EQ(acdbEntLast(gone), RTNORM);
  ASSERT_EQ(acdbEntDel(gone), RTNORM);
  const ads_point p = {1, 2, 3};
  ads_point out;
  resbuf world = code(0), bad = code(7), erased = entity(gone), zero = vector(0, 0, 0);
  EXPECT_EQ(acedTrans(p, &bad, &world, 0, out), RTERROR);     // no system has the code 7
  EXPECT_EQ(acedTrans(p, &world, &erased, 0, out), RTERROR);  // an erased entity has none
  EXPECT_EQ(acedTrans(p, &zero, &world, 0, out), RTERROR);    // a zero vector is no direction
  EXPECT_EQ(h.eval1("(trans '(1 2) 0 1)"), "(1.0 2.0 0.0)");  // a 2D point comes back 3D
  EXPECT_EQ(h.eval1("(trans '(1 2 3) 7 0)").rfind("!error", 0), 0u);
}

TEST(Trans, ZoomAndPanChangeTheViewButNotTheDisplaySystem) {
  test::EditorHost h;
  setTurnedUcs();
  const ads_point p = {3, -4, 5};
  resbuf ucs = code(1), dcs = code(2);
  ads_point before, after;
  ASSERT_EQ(acedTrans(p, &ucs, &dcs, 0, before), RTNORM);
  const ads_point a = {0, 0, 0}, b = {2, 4, 0};
  // The window from UCS (0,0) to (2,4) is world (10,5) to (6,7): 4 wide, 2 high, centre (8,6).
  // Its width needs a height of 4 / (1024/768) = 3, more than its own 2.
  ASSERT_EQ(acedCommandS(RTSTR, L"zoom", RTSTR, L"w", RTPOINT, a, RTPOINT, b, RTNONE), RTNORM);
  EXPECT_EQ(h.eval1("(getvar \"viewsize\")"), "3.0");
  EXPECT_EQ(h.eval1("(trans (getvar \"viewctr\") 1 0)"), "(8.0 6.0 0.0)");
  const ads_point from = {0, 0, 0}, to = {1, 0, 0};
  // Dragging the drawing 1 along the UCS X axis (world Y) moves the view 1 the other way.
  ASSERT_EQ(acedCommandS(RTSTR, L"'pan", RTPOINT, from, RTPOINT, to, RTNONE), RTNORM);
  EXPECT_EQ(h.eval1("(trans (getvar \"viewctr\") 1 0)"), "(8.0 5.0 0.0)");
  ASSERT_EQ(acedCommandS(RTSTR, L"zoom", RTSTR, L"2x", RTNONE), RTNORM);
  EXPECT_EQ(h.eval1("(getvar \"viewsize\")"), "1.5");  // 2x halves the height
  ASSERT_EQ(acedTrans(p, &ucs, &dcs, 0, after), RTNORM);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], before[i]);
}

}  // namespace
}  // namespace zyn::editor
