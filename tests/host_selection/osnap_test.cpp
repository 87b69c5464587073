// Object snaps in every mode within the aperture box, on a drawing worked out by hand, and the
// running snaps of osmode applied to a picked point.
#include <gtest/gtest.h>

#include <string>

#include "acedssget.h"
#include "editor/editor.h"
#include "editor/input_queue.h"
#include "editor/selection/object_snap.h"
#include "selection_test_support.h"

namespace zyn::selection {
namespace {

// LN  line (0,0)-(10,0)
// AR  arc about (20,0), radius 5, from 0 to pi: the upper half, ends (25,0) and (15,0)
// PL  light polyline (25,5)-(25,-5) with bulge 1: counter-clockwise from (25,5) about (25,0),
//     radius 5, the left half through (20,0)
// CI  circle about (40,0), radius 2
// The arc and the bulge are circles of radius 5 whose centres are 5 apart: they cross at
// x = 22.5, y = +-sqrt(25 - 2.5^2) = +-4.330127; only the upper point lies on the arc.
// The aperture is 10 pixels of 0.1 units: a box 1.0 on each side of the pick.
void drawTable(test::SelectionHost& h) {
  h.make("LN", "((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0))");
  h.make("AR", "((0 . \"ARC\") (10 20.0 0.0 0.0) (40 . 5.0) (50 . 0.0) (51 . 3.14159265358979))");
  h.make("PL",
         "((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0)"
         " (10 25.0 5.0) (42 . 1.0) (10 25.0 -5.0))");
  h.make("CI", "((0 . \"CIRCLE\") (10 40.0 0.0 0.0) (40 . 2.0))");
  // ZZ  light polyline (50,0) (54,4) (54,0) (50,4): its first and third sides cross at (52,2)
  h.make("ZZ",
         "((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 0)"
         " (10 50.0 0.0) (10 54.0 4.0) (10 54.0 0.0) (10 50.0 4.0))");
}

struct Case {
  const char* pick;
  const char* modes;
  const char* lastpoint;  // for perpendicular, or null
  const char* expected;   // the point, or nil
  const char* why;
};

TEST(Osnap, EveryModeWithinTheAperture) {
  test::SelectionHost h;
  drawTable(h);
  const Case cases[] = {
      {"(9.5 0.3)", "end", nullptr, "(10.0 0.0 0.0)", "the nearer end of the line the box touches"},
      {"(1 0.2)", "_endp", nullptr, "(0.0 0.0 0.0)", "the other end; a longer name with _"},
      {"(15.2 0.3)", "end", nullptr, "(15.0 0.0 0.0)", "the arc's end at angle pi"},
      {"(3 0.5)", "mid", nullptr, "(5.0 0.0 0.0)", "the middle of the line, wherever on it the pick is"},
      {"(20.2 0.5)", "mid", nullptr, "(20.0 0.0 0.0)", "the bulge's middle, at angle pi from (25,0)"},
      {"(20 5.4)", "cen", nullptr, "(20.0 0.0 0.0)", "the box touches the arc's top (20,5)"},
      {"(20.2 0.5)", "center", nullptr, "(25.0 0.0 0.0)", "the centre of the bulge the box touches"},
      {"(40 2.5)", "cen", nullptr, "(40.0 0.0 0.0)", "the circle's top (40,2) is 0.5 below the pick"},
      {"(22.7 4.1)", "int", nullptr, "(22.5 4.330127 0.0)", "where the arc and the bulge cross"},
      {"(22.5 2.0)", "int", nullptr, "nil", "the crossing is 2.33 above the pick, beyond the box"},
      {"(52.3 2.4)", "int", nullptr, "(52.0 2.0 0.0)", "where the polyline crosses itself"},
      {"(53.5 3.8)", "int", nullptr, "nil", "the vertex (54,4) where two sides meet is no crossing"},
      {"(3 0.5)", "nea", nullptr, "(3.0 0.0 0.0)", "straight down onto the line"},
      {"(5 0.9)", "nea", nullptr, "(5.0 0.0 0.0)", "0.9 from the line, inside the box"},
      {"(5 1.2)", "nea", nullptr, "nil", "1.2 from the line, beyond the box"},
      {"(6 0.4)", "per", "(3 7)", "(3.0 0.0 0.0)", "the foot from (3,7) on the line"},
      {"(40.3 2.2)", "per", "(40 10)", "(40.0 2.0 0.0)",
       "of the circle's two feet on the line from (40,10) through the centre, the one near the pick"},
      {"(4.6 0.2)", "end,mid", nullptr, "(5.0 0.0 0.0)", "the middle is 0.45 away, the ends 4.6 and 5.4"},
      {"(3 0.5)", "_end, _nea", nullptr, "(0.0 0.0 0.0)", "nearest counts only when no other mode finds a point"},
      {"(50 50)", "end,mid,cen,int,per,nea", "(0 0)", "nil", "nothing lies in the aperture"},
      {"(9.5 0.3)", "xyz", nullptr, "nil", "an unknown mode"},
      {"(9.5 0.3)", "none", nullptr, "nil", "no mode"},
  };
  for (const Case& c : cases) {
    if (c.lastpoint) h.run(std::string("(setvar \"lastpoint\" '") + c.lastpoint + ")");
    const std::string call = std::string("(osnap '") + c.pick + " \"" + c.modes + "\")";
    if (std::string(c.expected) == "nil")
      EXPECT_EQ(h.eval1(call), "nil") << c.pick << " " << c.modes << ": " << c.why;
    else
      EXPECT_EQ(h.eval1("(equal " + call + " '" + c.expected + " 1e-6)"), "T")
          << c.pick << " " << c.modes << ": " << c.why << "; got " << h.eval1(call);
  }
}

TEST(Osnap, PointsAreInTheUcsAndTheApertureFollowsTheView) {
  test::SelectionHost h;
  drawTable(h);
  // The line's end (10,0) is at the UCS origin.
  h.run("(command \"ucs\" \"o\" '(10 0 0))");
  EXPECT_EQ(h.eval1("(osnap '(-0.5 0.3) \"end\")"), "(0.0 0.0 0.0)");
  h.run("(command \"ucs\" \"w\")");
  // Zoomed out twice as far, a pixel is 0.2 units: the box reaches 2.0 from the pick.
  h.run("(command \"zoom\" \"c\" '(0 0) 153.6)");
  EXPECT_EQ(h.eval1("(osnap '(5 1.2) \"nea\")"), "(5.0 0.0 0.0)");
  EXPECT_EQ(h.eval1("(osnap '(5 2.2) \"nea\")"), "nil");
  // A smaller aperture: 3 pixels are 0.6 units.
  h.run("(setvar \"aperture\" 3)");
  EXPECT_EQ(h.eval1("(osnap '(5 0.7) \"nea\")"), "nil");
  // The C interface gives the same.
  ads_point pick = {5, 0.5, 0}, out;
  ASSERT_EQ(acedOsnap(pick, L"nea", out), RTNORM);
  EXPECT_DOUBLE_EQ(out[0], 5.0);
  EXPECT_DOUBLE_EQ(out[1], 0.0);
  EXPECT_EQ(acedOsnap(pick, L"bogus", out), RTERROR);
}

TEST(Osnap, RunningSnapsMoveAPickedPoint) {
  test::SelectionHost h;
  drawTable(h);
  editor::Editor& ed = h.host().editor();
  h.run("(setvar \"osmode\" 1)");
  const editor::Point3 snapped = editor::applyRunningSnaps(ed, {9.5, 0.3, 0});
  EXPECT_DOUBLE_EQ(snapped.x, 10.0);  // to the line's end
  EXPECT_DOUBLE_EQ(snapped.y, 0.0);
  // A pick that getpoint takes moves too; a typed point does not.
  h->input().addLine(L"*pick 9.5,0.3*");
  EXPECT_EQ(h.eval1("(getpoint)"), "(10.0 0.0 0.0)");
  h->input().addLine(L"9.5,0.3");
  EXPECT_EQ(h.eval1("(getpoint)"), "(9.5 0.3 0.0)");
  // With the snaps switched off (16384) the pick stays.
  h.run("(setvar \"osmode\" (+ 16384 1))");
  EXPECT_DOUBLE_EQ(editor::applyRunningSnaps(ed, {9.5, 0.3, 0}).x, 9.5);
  // Nothing in the aperture: the pick stays.
  h.run("(setvar \"osmode\" 1)");
  EXPECT_DOUBLE_EQ(editor::applyRunningSnaps(ed, {50, 50, 0}).x, 50.0);
}

}  // namespace
}  // namespace zyn::selection
