// Point, distance and angle requests over scripted answers: typed, relative, polar and picked
// points, the running snaps on picks only, keywords, Enter, the re-prompts, and cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acedinput.h"
#include "acedpoints.h"
#include "editor/input_queue.h"
#include "input_test_support.h"

namespace zyn::test {
namespace {

struct PointCase {
  const char* what;
  std::vector<const wchar_t*> lines;
  const char* setup;
  const char* expected;  // getpoint's value after the setup, from these lines
};

// A typed 2D point, a relative one, a pick snapped by osmode, the same point typed and not
// snapped, and a cancel: tests/scenarios/interactive_session.lsp.
TEST(PointRequests, EachKindOfAnswer) {
  const PointCase cases[] = {
      {"typed 3D point", {L"3,4,5"}, "", "(3.0 4.0 5.0)"},
      {"polar: 2 units at 0 degrees", {L"2<0"}, "", "(2.0 0.0 0.0)"},
      // with no snap set the pick is the point
      {"picked, no snaps", {L"*pick 9.5,0.5*"}, "", "(9.5 0.5 0.0)"},
      {"Enter", {L""}, "", "nil"},
      // Enter is refused by initget 1, so the next line answers
      {"Enter refused", {L"", L"1,1"}, "(initget 1)", "(1.0 1.0 0.0)"},
      {"a keyword by its abbreviation", {L"u"}, "(initget \"Undo Close\")", "\"Undo\""},
      {"any text with initget 128", {L"hello"}, "(initget 128)", "\"hello\""},
      // cursor moves are no answer: the request goes on to the pick
      {"moves pass", {L"*move 1,1*", L"*move 2,2*", L"*pick 3,3*"}, "", "(3.0 3.0 0.0)"},
      {"nothing left", {}, "", "!error: ; error: Function cancelled"},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.what);
    InputHost h;
    h.eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))");
    for (const wchar_t* l : c.lines) h.host().input().addLine(l);
    if (*c.setup) h.eval(c.setup);
    EXPECT_EQ(h.eval("(getpoint \"\\nPoint: \")"), c.expected);
  }
}

TEST(PointRequests, AnswersThatAreNoPointAreRefusedAndAskedAgain) {
  InputHost h;
  h.feed({L"abc", L"*key 13*", L"*dialog ok*", L"5,6"});
  EXPECT_EQ(h.eval("(getpoint \"\\nPoint: \")"), "(5.0 6.0 0.0)");
  // three answers refused, each followed by the host's complaint and the prompt again
  EXPECT_EQ(h.lines("prompt:").size(), 4u);
  std::vector<std::string> out = h.lines("out:");
  EXPECT_EQ(std::count(out.begin(), out.end(), "Invalid point."), 3);
  // with keywords the complaint names them
  h.feed({L"xyz", L"c"});
  h.eval("(initget \"Close\")");
  EXPECT_EQ(h.eval("(getpoint \"\\nPoint: \")"), "\"Close\"");
  out = h.lines("out:");
  EXPECT_NE(std::find(out.begin(), out.end(), "Point or option keyword required."), out.end());
}

TEST(PointRequests, CornerShowsItsRubberBandWhileTheCursorMoves) {
  InputHost h;
  h.feed({L"*move 4,2*", L"*move 5,3*", L"6,4"});
  EXPECT_EQ(h.eval("(getcorner '(1 1) \"\\nOther corner: \")"), "(6.0 4.0 0.0)");
  // the rectangle from the base to each cursor point, then gone when the corner is given
  std::vector<std::string> expected = {"band rectangle 1,1 4,2", "band rectangle 1,1 5,3", "band off"};
  EXPECT_EQ(h.lines("grdraw:"), expected);
  // getcorner needs its base point
  EXPECT_EQ(h.eval("(getcorner \"\\nCorner: \")"), "!error: ; error: bad argument type: 2D/3D point: \"\\nCorner: \"");
}

TEST(PointRequests, GetPointWithABaseShowsALineBand) {
  InputHost h;
  h.feed({L"*move 2,0*", L"3,0"});
  EXPECT_EQ(h.eval("(getpoint '(0 0) \"\\nTo: \")"), "(3.0 0.0 0.0)");
  EXPECT_EQ(h.lines("grdraw:"), (std::vector<std::string>{"band 0,0 2,0", "band off"}));
}

TEST(PointRequests, DistancesAndAngles) {
  struct Case {
    const char* what;
    std::vector<const wchar_t*> lines;
    const char* expr;
    const char* expected;
  } cases[] = {
      {"a typed distance", {L"2.5"}, "(getdist)", "2.5"},
      // from the base (0,0) to (3,4): the 3-4-5 triangle
      {"a point from the base", {L"3,4"}, "(getdist '(0 0))", "5.0"},
      // without a base the first point is asked for, then the second
      {"two points", {L"1,1", L"4,5"}, "(getdist)", "5.0"},
      // initget 64 measures in the plane: (0,0,0) to (3,4,12) is 5 in X and Y
      {"2D with initget 64", {L"3,4,12"}, "(progn (initget 64) (getdist '(0 0 0)))", "5.0"},
      {"negative refused by initget 4", {L"-1", L"2"}, "(progn (initget 4) (getdist))", "2.0"},
      // 90 degrees is pi/2 radians (angle units degrees by default)
      {"a typed angle", {L"90"}, "(getangle)", "1.5708"},
      {"a direction from the base", {L"0,1"}, "(getangle '(0 0))", "1.5708"},
      // straight down is three quarters of a turn, measured counter-clockwise
      {"a direction below", {L"0,-1"}, "(getangle '(0 0))", "4.71239"},
      // with the base angle at 90 degrees a typed angle is measured from it, and the direction
      // straight up is the base angle itself: 0
      {"typed, from the base angle", {L"90"}, "(progn (setvar \"angbase\" (/ pi 2)) (getangle))", "1.5708"},
      {"a direction, from the base angle", {L"0,1"}, "(progn (setvar \"angbase\" (/ pi 2)) (getangle '(0 0)))", "0.0"},
      {"cancelled", {L"*cancel*"}, "(getdist)", "!error: ; error: Function cancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputHost h;
    for (const wchar_t* l : c.lines) h.host().input().addLine(l);
    EXPECT_EQ(h.eval(c.expr), c.expected);
  }
}

TEST(PointRequests, ModuleServicesGiveTheirStatuses) {
  InputHost h;
  h.feed({L"1,2", L"", L"*cancel*", L"k"});
  ads_point p = {0, 0, 0};
  EXPECT_EQ(acedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);
  EXPECT_EQ(p[X], 1.0);
  EXPECT_EQ(p[Y], 2.0);
  EXPECT_EQ(acedGetPoint(nullptr, L"\nPoint: ", p), RTNONE);
  EXPECT_EQ(acedGetCorner(p, L"\nCorner: ", p), RTCAN);
  acedInitGet(0, L"Keep");
  ads_real d = 0;
  EXPECT_EQ(acedGetDist(nullptr, L"\nDistance: ", &d), RTKWORD);
  ACHAR keyword[16];
  EXPECT_EQ(acedGetInput(keyword, 16), RTNORM);
  EXPECT_EQ(std::wstring(keyword), L"Keep");
  // a corner needs a base point: refused without asking
  EXPECT_EQ(acedGetCorner(nullptr, L"\nCorner: ", p), RTERROR);
}

}  // namespace
}  // namespace zyn::test
