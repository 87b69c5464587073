// ssget's filter lists: types, layers with wildcards and comma lists, extended data, the
// relational and bitwise operators, the logical groups, and malformed lists.
#include <gtest/gtest.h>

#include <string>

#include "acedss.h"
#include "acedssget.h"
#include "acutads.h"
#include "selection_test_support.h"

namespace zyn::selection {
namespace {

// LW  line on WALL           (0,0)-(1,0)
// LX  line on WALL-2 with xdata of ZYNAPP, colour 1
// LD  line on DOOR           (0,2)-(1,2)
// CW  circle on WALL, radius 2
// CD  circle on door (lower case), radius 1, xdata of ZYNAPP and OTHER
// PC  closed light polyline on WALL
void drawTable(test::SelectionHost& h) {
  h.run("(regapp \"ZYNAPP\") (regapp \"OTHER\")");
  h.make("LW", "((0 . \"LINE\") (8 . \"WALL\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))");
  h.make("LX", "((0 . \"LINE\") (8 . \"WALL-2\") (62 . 1) (10 0.0 1.0 0.0) (11 1.0 1.0 0.0) (-3 (\"ZYNAPP\" (1000 . \"x\"))))");
  h.make("LD", "((0 . \"LINE\") (8 . \"DOOR\") (10 0.0 2.0 0.0) (11 1.0 2.0 0.0))");
  h.make("CW", "((0 . \"CIRCLE\") (8 . \"WALL\") (10 6.0 0.0 0.0) (40 . 2.0))");
  h.make("CD", "((0 . \"CIRCLE\") (8 . \"door\") (10 9.0 0.0 0.0) (40 . 1.0) (-3 (\"ZYNAPP\" (1000 . \"y\")) (\"OTHER\" (1070 . 5))))");
  h.make("PC",
         "((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (8 . \"WALL\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 1)"
         " (10 20.0 0.0) (10 21.0 0.0) (10 20.0 1.0))");
}

using Case = test::SelectionCase;  // the call is the filter list, given to (ssget "X" ...)

TEST(SsgetFilter, TypesLayersXdataOperatorsAndGroups) {
  test::SelectionHost h;
  drawTable(h);
  const Case cases[] = {
      {"((0 . \"LINE\") (8 . \"WALL*\"))", "(\"LX\" \"LW\")", "lines on layers that begin with WALL"},
      {"((0 . \"line,circle\") (8 . \"wall,Door\"))", "(\"CD\" \"CW\" \"LD\" \"LW\")",
       "comma lists, any case; WALL-2 is neither WALL nor DOOR"},
      {"((8 . \"~WALL*\"))", "(\"CD\" \"LD\")", "the wildcard's negation"},
      {"((-3 (\"ZYN*\")))", "(\"CD\" \"LX\")", "extended data of an application matching ZYN*"},
      {"((-3 (\"ZYNAPP\") (\"OTHER\")))", "(\"CD\")", "every named application must be there"},
      {"((0 . \"CIRCLE\") (-3 (\"ZYNAPP\")) (8 . \"D*\"))", "(\"CD\")", "type, xdata and a layer wildcard together"},
      {"((0 . \"CIRCLE\") (-4 . \">\") (40 . 1.5))", "(\"CW\")", "radius above 1.5"},
      {"((0 . \"CIRCLE\") (-4 . \"<=\") (40 . 1.0))", "(\"CD\")", "radius at most 1"},
      {"((-4 . \"!=\") (40 . 1.0) (0 . \"CIRCLE\"))", "(\"CW\")", "radius other than 1"},
      {"((0 . \"LWPOLYLINE\") (-4 . \"&\") (70 . 1))", "(\"PC\")", "the closed bit is set"},
      {"((-4 . \"&=\") (70 . 3))", "nil", "no polyline has both bits 1 and 2"},
      {"((62 . 256))", "(\"PC\" \"CD\" \"CW\" \"LD\" \"LW\")", "entities without a colour are BYLAYER (256)"},
      {"((-4 . \"=\") (62 . 1))", "(\"LX\")", "the one with colour 1"},
      {"((0 . \"LINE\") (-4 . \">,*,*\") (10 -1.0 0.5 0.0))", "(\"LD\" \"LX\" \"LW\")", "start x above -1, y and z any"},
      {"((0 . \"LINE\") (-4 . \"*,>,*\") (10 0.0 0.5 0.0))", "(\"LD\" \"LX\")", "start y above 0.5"},
      {"((-4 . \"<OR\") (0 . \"CIRCLE\") (-4 . \"<AND\") (0 . \"LINE\") (8 . \"DOOR\") (-4 . \"AND>\") (-4 . \"OR>\"))",
       "(\"CD\" \"CW\" \"LD\")", "circles, or lines on DOOR"},
      {"((-4 . \"<NOT\") (8 . \"WALL*\") (-4 . \"NOT>\"))", "(\"CD\" \"LD\")", "not on a WALL layer"},
      {"((-4 . \"<XOR\") (0 . \"LINE\") (8 . \"WALL\") (-4 . \"XOR>\"))", "(\"PC\" \"CW\" \"LD\" \"LX\")",
       "lines off WALL and other entities on WALL"},
      {"((-4 . \"<not\") (-3 (\"ZYNAPP\")) (-4 . \"not>\") (0 . \"CIRCLE\"))", "(\"CW\")", "a circle without ZYNAPP"},
      {"((0 . \"ARC\"))", "nil", "no arc in the drawing"},
  };
  test::expectSelections(h, cases, "(ssget \"X\" '", ")");
  // The same filter in a window: only what lies there.
  EXPECT_EQ(h.tags("(ssget \"C\" '(-1 -1) '(2 1.5) '((8 . \"WALL*\")))"), "(\"LX\" \"LW\")");
  EXPECT_EQ(h.tags("(ssget \"C\" '(-1 -1) '(2 1.5) '((-3 (\"ZYNAPP\"))))"), "(\"LX\")");
}

TEST(SsgetFilter, MalformedListsAndModesAreRefused) {
  test::SelectionHost h;
  drawTable(h);
  const char* bad[] = {
      "(ssget \"X\" '((-4 . \"<AND\") (0 . \"LINE\")))",            // never closed
      "(ssget \"X\" '((0 . \"LINE\") (-4 . \"OR>\")))",             // closed but never opened
      "(ssget \"X\" '((-4 . \"<NOT\") (0 . \"LINE\") (8 . \"A\") (-4 . \"NOT>\")))",  // NOT takes one
      "(ssget \"X\" '((-4 . \"<XOR\") (0 . \"LINE\") (-4 . \"XOR>\")))",  // XOR takes two
      "(ssget \"X\" '((-4 . \"~~\") (40 . 1.0)))",                 // no such operator
      "(ssget \"X\" '((-4 . \">\")))",                             // an operator with nothing after it
      "(ssget \"X\" '((40 . \"big\")))",                           // a radius is a number
      "(ssget \"X\" '((-3)))",                                     // no application named
      "(ssget \"X\" '(5))",                                        // not a list of groups
      "(ssget \"Q\")",                                             // no such mode
      "(ssget \"W\" '(0 0))",                                      // a window needs two corners
  };
  for (const char* call : bad) EXPECT_EQ(h.eval1(call).rfind("!error", 0), 0u) << call;
  // Through the C interface the same list is RTERROR.
  resbuf* open = acutBuildList(-4, L"<AND", RTDXF0, L"LINE", 0);
  ads_name ss;
  EXPECT_EQ(acedSSGet(L"X", nullptr, nullptr, open, ss), RTERROR);
  acutRelRb(open);
  resbuf* good = acutBuildList(RTDXF0, L"CIRCLE", 8, L"WALL", 0);
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, good, ss), RTNORM);
  int32_t n = 0;
  EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 1);  // CW
  acutRelRb(good);
  EXPECT_EQ(acedSSFree(ss), RTNORM);
}

}  // namespace
}  // namespace zyn::selection
