// ssget by window, crossing, polygon, fence and pick on a small drawing worked out by hand: exact curves
// for lines, arcs, circles and bulged polylines, extents for text.
#include <gtest/gtest.h>

#include "selection_test_support.h"

namespace zyn::selection {
namespace {

// L1  line (0,0)-(4,0)
// A1  arc about (10,0), radius 3, from 0 to pi: the upper half, top at (10,3), ends (7,0) (13,0)
// C1  circle about (20,0), radius 1
// P1  light polyline (30,0)-(34,0) with bulge 1: a half circle about (32,0), radius 2, turning
//     counter-clockwise from (30,0), so below the chord: its lowest point is (32,-2)
// T1  text "AB" at (40,0), height 1: its extents run to (42,1)
void drawTable(test::SelectionHost& h) {
  h.make("L1", "((0 . \"LINE\") (8 . \"WALL\") (10 0.0 0.0 0.0) (11 4.0 0.0 0.0))");
  h.make("A1", "((0 . \"ARC\") (8 . \"WALL-2\") (10 10.0 0.0 0.0) (40 . 3.0) (50 . 0.0) (51 . 3.14159265358979))");
  h.make("C1", "((0 . \"CIRCLE\") (8 . \"DOOR\") (10 20.0 0.0 0.0) (40 . 1.0))");
  h.make("P1",
         "((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (8 . \"WALL\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0)"
         " (10 30.0 0.0) (42 . 1.0) (10 34.0 0.0))");
  h.make("T1", "((0 . \"TEXT\") (8 . \"DOOR\") (10 40.0 0.0 0.0) (40 . 1.0) (1 . \"AB\"))");
}

using Case = test::SelectionCase;

TEST(SsgetGeometry, WindowsCrossingsFencesAndPicks) {
  test::SelectionHost h;
  drawTable(h);
  const Case cases[] = {
      {"(ssget \"W\" '(-1 -1) '(5 1))", "(\"L1\")", "the line lies wholly inside"},
      {"(ssget \"_w\" '(5 1) '(-1 -1))", "(\"L1\")", "corners in any order, mode in any case with _"},
      {"(ssget \"W\" '(2 -1) '(5 1))", "nil", "the line sticks out to x = 0"},
      {"(ssget \"C\" '(2 -1) '(5 1))", "(\"L1\")", "the line crosses the window's edge"},
      {"(ssget \"C\" '(9 2) '(11 4))", "(\"A1\")", "the arc's top (10,3) is inside though both ends and the centre are out"},
      {"(ssget \"W\" '(9 2) '(11 4))", "nil", "the arc runs on beyond the window"},
      {"(ssget \"C\" '(9 0.5) '(11 1.5))", "nil",
       "inside the arc's extents, but the arc passes above: at x = 9 and 11 it is at y = 2.83"},
      {"(ssget \"W\" '(6 -1) '(14 4))", "(\"A1\")", "the arc's extents are (7,0)-(13,3)"},
      {"(ssget \"C\" '(31.5 -2.5) '(32.5 -1.5))", "(\"P1\")", "the bulge dips to (32,-2); both vertices are outside"},
      {"(ssget \"C\" '(31.5 -1) '(32.5 -0.5))", "nil",
       "between the chord and the bulge: the arc is below y = -1.93 for x in 31.5..32.5"},
      {"(ssget \"W\" '(29 -3) '(35 1))", "(\"P1\")", "the whole bulge is inside"},
      {"(ssget \"W\" '(29 -1.5) '(35 1))", "nil", "the bulge dips below the window to y = -2"},
      {"(ssget \"C\" '(19.5 -0.5) '(20.5 0.5))", "nil", "a window inside the circle does not meet its curve"},
      {"(ssget \"C\" '(20.5 -0.5) '(21.5 0.5))", "(\"C1\")", "the circle passes through (21,0)"},
      {"(ssget \"W\" '(18.5 -1.5) '(21.5 1.5))", "(\"C1\")", "the circle's extents (19,-1)-(21,1) are inside"},
      {"(ssget \"C\" '(41 0.5) '(41.5 2))", "(\"T1\")", "text goes by its extents (40,0)-(42,1), which the window meets"},
      {"(ssget \"W\" '(39 -1) '(41 2))", "nil", "the text's extents reach x = 42"},
      {"(ssget \"C\" '(-10 -10) '(50 10))", "(\"T1\" \"P1\" \"C1\" \"A1\" \"L1\")", "everything, newest first"},
      {"(ssget \"F\" '((32 -3) (32 -1)))", "(\"P1\")", "the fence crosses only the bulge; the chord at y = 0 is far"},
      {"(ssget \"F\" '((32 -1.5) (32 -0.5)))", "nil", "between the chord and the bulge the fence meets nothing"},
      {"(ssget \"F\" '((2 -1) (2 1) (10 5) (10 2)))", "(\"A1\" \"L1\")",
       "the first leg crosses the line, the second passes 4.47 from the arc's centre, the third crosses (10,3)"},
      {"(ssget \"CP\" '((9 2) (11 2) (10 4)))", "(\"A1\")", "the arc's top (10,3) lies in the triangle"},
      {"(ssget \"WP\" '((6 -1) (14 -1) (14 4) (6 4)))", "(\"A1\")", "the square holds the whole arc"},
      {"(ssget \"WP\" '((6 -1) (14 -1) (10 3.5)))", "nil",
       "at y = 2.5 the arc is at x = 8.34, the triangle's side at x = 9.11"},
      {"(ssget \"CP\" '((31 -3) (33 -3) (32 -1.5)))", "(\"P1\")", "the bulge's bottom (32,-2) lies in the triangle"},
      {"(ssget \"CP\" '((31.5 -1) (32.5 -1) (32 -0.5)))", "nil", "between the chord and the bulge"},
      {"(ssget \"CP\" '((41 0.5) (41.5 0.5) (41.2 2)))", "(\"T1\")", "the triangle meets the text's extents"},
      {"(ssget '(2 0.2))", "(\"L1\")", "0.2 from the line, within the pick box of 0.3"},
      {"(ssget '(2 0.5))", "nil", "0.5 from the line, beyond the pick box"},
      {"(ssget '(10 3.2))", "(\"A1\")", "0.2 above the arc's top"},
      {"(ssget '(20 0))", "nil", "the circle's centre is 1.0 from its curve"},
  };
  test::expectSelections(h, cases);
}

TEST(SsgetGeometry, ViewAndUcsDecideWhereCornersLie) {
  test::SelectionHost h;
  drawTable(h);
  // With the UCS origin at (30,0) the polyline's bulge bottom (32,-2) is at (2,-2).
  h.run("(command \"ucs\" \"o\" '(30 0 0))");
  EXPECT_EQ(h.tags("(ssget \"C\" '(1.5 -2.5) '(2.5 -1.5))"), "(\"P1\")");
  EXPECT_EQ(h.tags("(ssget \"C\" '(31.5 -2.5) '(32.5 -1.5))"), "nil");  // (62,-2) in the world: empty
  h.run("(command \"ucs\" \"w\")");
  // Entities on a layer that is off or frozen cannot be chosen by where they lie; X still finds them.
  h.run("(command \"layer\" \"off\" \"DOOR\" \"\")");
  EXPECT_EQ(h.tags("(ssget \"C\" '(20.5 -0.5) '(21.5 0.5))"), "nil");
  EXPECT_EQ(h.tags("(ssget \"X\" '((8 . \"DOOR\")))"), "(\"T1\" \"C1\")");
  h.run("(command \"layer\" \"on\" \"DOOR\" \"freeze\" \"WALL\" \"\")");
  EXPECT_EQ(h.tags("(ssget \"C\" '(-1 -1) '(5 1))"), "nil");
  EXPECT_EQ(h.tags("(ssget \"C\" '(20.5 -0.5) '(21.5 0.5))"), "(\"C1\")");
}

TEST(SsgetGeometry, OldStylePolylineWithBulge) {
  test::SelectionHost h;
  // A closed POLYLINE square (0,0) (4,0) (4,4) (0,4) whose first side has the bulge 1: turning
  // counter-clockwise from (0,0) to (4,0), the half circle about (2,0) of radius 2 lies below,
  // down to (2,-2).
  h.run("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 1) (10 0.0 0.0 0.0)))");
  h.run("(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0) (42 . 1.0)))");
  for (const char* p : {"(4.0 0.0 0.0)", "(4.0 4.0 0.0)", "(0.0 4.0 0.0)"})
    h.run(std::string("(entmake '((0 . \"VERTEX\") (10 ") + (p + 1) + "))");
  h.run("(entmake '((0 . \"SEQEND\")))");
  h.run("(setq *tags* (list (cons (entlast) \"Q1\")))");
  EXPECT_EQ(h.tags("(ssget \"F\" '((1.5 -3) (2.5 -1)))"), "(\"Q1\")");  // crosses the bulge only
  EXPECT_EQ(h.tags("(ssget \"C\" '(1 -1) '(3 -0.5))"), "nil");  // under the chord, inside the bulge
  EXPECT_EQ(h.tags("(ssget \"W\" '(-1 -2.5) '(5 5))"), "(\"Q1\")");
  EXPECT_EQ(h.tags("(ssget \"W\" '(-1 -1.5) '(5 5))"), "nil");  // the bulge reaches y = -2
}

// The same two polylines as the picture test draws (tests/host_io_render): selection, snaps and
// the picture read them through one decomposition.
// Q2  2D POLYLINE on the extrusion (1,0,0) at elevation 5 from (0,0) to (10,0) of its own system.
//     By the arbitrary-axis rule its X axis is Wz x N = (0,1,0) and its Y axis N x X = (0,0,1),
//     so (x, y, elevation) is the world's (elevation, x, y): it runs from (5,0,0) to (5,10,0).
// Q3  3D POLYLINE (20,0,0)-(30,0,0) whose first vertex carries the bulge 1: a 3D polyline has no
//     arcs, so it is the straight segment; the half circle it would make dips to (25,-5).
void drawOldStylePolylines(test::SelectionHost& h) {
  h.run("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0) (10 0.0 0.0 5.0) (210 1.0 0.0 0.0)))");
  h.run("(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0)))");
  h.run("(entmake '((0 . \"VERTEX\") (10 10.0 0.0 0.0)))");
  h.run("(entmake '((0 . \"SEQEND\")))");
  h.run("(setq *tags* (list (cons (entlast) \"Q2\")))");
  h.run("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 8) (10 0.0 0.0 0.0)))");
  h.run("(entmake '((0 . \"VERTEX\") (10 20.0 0.0 0.0) (42 . 1.0) (70 . 32)))");
  h.run("(entmake '((0 . \"VERTEX\") (10 30.0 0.0 0.0) (70 . 32)))");
  h.run("(entmake '((0 . \"SEQEND\")))");
  h.run("(setq *tags* (cons (cons (entlast) \"Q3\") *tags*))");
}

TEST(SsgetGeometry, OldStylePolylinesLieInTheirSystems) {
  test::SelectionHost h;
  drawOldStylePolylines(h);
  const Case cases[] = {
      {"(ssget \"C\" '(4.5 4) '(5.5 6))", "(\"Q2\")", "the 2D polyline runs along x = 5 from y = 0 to 10"},
      {"(ssget \"C\" '(-0.5 4) '(0.5 6))", "nil", "its elevation moves it off x = 0"},
      {"(ssget \"W\" '(4 -1) '(6 11))", "(\"Q2\")", "its extents are (5,0)-(5,10)"},
      {"(ssget \"C\" '(24.5 -0.5) '(25.5 0.5))", "(\"Q3\")", "the 3D polyline is the segment on y = 0"},
      {"(ssget \"C\" '(24.5 -5.5) '(25.5 -4.5))", "nil", "its bulge makes no arc down to (25,-5)"},
      {"(ssget \"W\" '(19 -1) '(31 1))", "(\"Q3\")", "the window holds the whole segment"},
  };
  test::expectSelections(h, cases);
  EXPECT_EQ(h.run("(osnap '(5.3 0.3) \"end\")"), "(5.0 0.0 0.0)");     // the 2D polyline's first vertex
  EXPECT_EQ(h.run("(osnap '(25.2 0.3) \"mid\")"), "(25.0 0.0 0.0)");   // the middle of the segment
}

}  // namespace
}  // namespace zyn::selection
