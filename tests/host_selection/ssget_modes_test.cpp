// ssget's all, last and previous modes, the person's choice at "Select objects:", and a
// selection that follows the drawing as entities are added, changed, erased and undone.
#include <gtest/gtest.h>

#include <string>

#include "editor/input_queue.h"
#include "selection_test_support.h"

namespace zyn::selection {
namespace {

void threeLines(test::SelectionHost& h) {
  h.make("A", "((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))");
  h.make("B", "((0 . \"LINE\") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0))");
  h.make("C", "((0 . \"LINE\") (10 0.0 2.0 0.0) (11 1.0 2.0 0.0))");
}

TEST(SsgetModes, AllLastAndPrevious) {
  test::SelectionHost h;
  EXPECT_EQ(h.tags("(ssget \"X\")"), "nil");  // an empty drawing
  EXPECT_EQ(h.tags("(ssget \"L\")"), "nil");
  threeLines(h);
  EXPECT_EQ(h.tags("(ssget \"X\")"), "(\"C\" \"B\" \"A\")");  // the newest first
  EXPECT_EQ(h.tags("(ssget \"_L\")"), "(\"C\")");
  EXPECT_EQ(h.tags("(ssget \"L\" '((0 . \"CIRCLE\")))"), "nil");  // the last entity fails the filter
  h.run("(ssget \"C\" '(-1 0.5) '(2 1.5))");
  EXPECT_EQ(h.tags("(ssget \"P\")"), "(\"B\")");  // the set just made
  h.run("(entdel (ssname (ssget \"P\") 0))");
  EXPECT_EQ(h.tags("(ssget \"P\")"), "nil");  // its only member is erased
  // A paper-space entity is in X but not in a model-space window.
  h.make("PS", "((0 . \"LINE\") (67 . 1) (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))");
  EXPECT_EQ(h.tags("(ssget \"X\")"), "(\"PS\" \"C\" \"A\")");
  EXPECT_EQ(h.tags("(ssget \"C\" '(-1 -1) '(2 3))"), "(\"C\" \"A\")");
}

TEST(SsgetModes, FollowsTheDrawingThroughChangesErasureAndUndo) {
  test::SelectionHost h;
  threeLines(h);
  const std::string window = "(ssget \"C\" '(-1 -0.5) '(2 0.5))";  // around A only
  EXPECT_EQ(h.tags(window), "(\"A\")");
  // Made after the first selection: the index hears of it.
  h.make("N", "((0 . \"LINE\") (10 0.5 -0.2 0.0) (11 0.5 0.2 0.0))");
  EXPECT_EQ(h.tags(window), "(\"N\" \"A\")");
  // A command ends the step of the changes made outside commands, so that u takes back only what
  // follows.
  h.run("(command \"zoom\" \"c\" '(0 0) 76.8)");
  // Moved away by entmod, then back by u.
  h.run("(setq n (entlast) d (entget n))");
  h.run("(entmod (subst '(11 50.5 50.2 0.0) (assoc 11 d) (subst '(10 50.5 49.8 0.0) (assoc 10 d) d)))");
  EXPECT_EQ(h.tags(window), "(\"A\")");
  EXPECT_EQ(h.tags("(ssget \"C\" '(50 49) '(51 51))"), "(\"N\")");
  h.run("(command \"u\")");
  EXPECT_EQ(h.tags(window), "(\"N\" \"A\")");
  EXPECT_EQ(h.tags("(ssget \"C\" '(50 49) '(51 51))"), "nil");
  // Erased, then brought back by undo.
  h.run("(command \"erase\" (ssget \"C\" '(-1 -0.5) '(0.2 0.5)) \"\")");  // A alone reaches x < 0.2
  EXPECT_EQ(h.tags(window), "(\"N\")");
  h.run("(command \"u\")");
  EXPECT_EQ(h.tags(window), "(\"N\" \"A\")");
  // Made by a command, then taken back.
  h.run("(command \"line\" '(0.8 -0.4) '(0.8 0.4) \"\")");
  EXPECT_EQ(h.eval1("(sslength " + window + ")"), "3");
  h.run("(command \"u\")");
  EXPECT_EQ(h.tags(window), "(\"N\" \"A\")");
}

TEST(SsgetModes, InsertsFollowTheirBlock) {
  test::SelectionHost h;
  // Block B1 holds the line (0,0)-(1,0); its insert at (100,100) covers (100,100)-(101,100).
  h.run("(entmake '((0 . \"BLOCK\") (2 . \"B1\") (70 . 0) (10 0.0 0.0 0.0)))");
  h.run("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))");
  h.run("(entmake '((0 . \"ENDBLK\")))");
  h.make("I", "((0 . \"INSERT\") (2 . \"B1\") (10 100.0 100.0 0.0))");
  EXPECT_EQ(h.tags("(ssget \"C\" '(100.2 99.5) '(100.4 100.5))"), "(\"I\")");
  // The block's line moves up by 5: the insert now covers (100,105)-(101,105).
  h.run("(setq d (entget (cdr (assoc -2 (tblsearch \"block\" \"B1\")))))");
  h.run("(entmod (subst '(11 1.0 5.0 0.0) (assoc 11 d) (subst '(10 0.0 5.0 0.0) (assoc 10 d) d)))");
  EXPECT_EQ(h.tags("(ssget \"C\" '(100.2 99.5) '(100.4 100.5))"), "nil");
  EXPECT_EQ(h.tags("(ssget \"C\" '(100.2 104.5) '(100.4 105.5))"), "(\"I\")");
}

TEST(SsgetModes, PersonChoosesFromTheInput) {
  test::SelectionHost h;
  threeLines(h);
  h.make("F", "((0 . \"CIRCLE\") (10 10.0 10.0 0.0) (40 . 1.0))");
  editor::InputQueue& in = h->input();
  // A pick on A, a crossing round B, a window that holds C wholly (the circle at (10,10) lies
  // beyond it), Remove and a pick on A again, then Enter.
  for (const wchar_t* line : {L"*pick 0.5,0.1*", L"c", L"2,0.5", L"-1,1.5", L"w", L"-1,1.5", L"10,2.5", L"r",
                              L"0.5,0", L""})
    in.addLine(line);
  EXPECT_EQ(h.tags("(ssget)"), "(\"B\" \"C\")");
  // A pick on nothing starts a window; its corner to the left makes it a crossing.
  for (const wchar_t* line : {L"5,5", L"0.5,1.5", L"", L"5,5", L"8,8", L""}) in.addLine(line);
  EXPECT_EQ(h.tags("(ssget)"), "(\"C\")");  // the crossing (0.5,1.5)-(5,5) meets C at y = 2, not B
  EXPECT_EQ(h.tags("(ssget)"), "nil");  // a window to the right, (5,5)-(8,8), holds nothing
  // With a filter, Fence and All, and what the person was told.
  for (const wchar_t* line : {L"f", L"0.5,-1", L"0.5,3", L"", L"ALL", L""}) in.addLine(line);
  EXPECT_EQ(h.tags("(ssget '((0 . \"CIRCLE\")))"), "(\"F\")");
  // A crossing polygon: the triangle (-1,-1) (-1,1.5) (0.5,1.2) holds B's start (its side from
  // (0.5,1.2) to (-1,-1) is at y = 0.47 under x = 0), meets A's line only left of x = -0.32 and
  // stays below C.
  for (const wchar_t* line : {L"cp", L"-1,-1", L"-1,1.5", L"0.5,1.2", L"", L""}) in.addLine(line);
  EXPECT_EQ(h.tags("(ssget)"), "(\"B\")");
  // Used-up input cancels, and a cancel ends the expression.
  EXPECT_NE(h.eval1("(ssget)").find("Function cancelled"), std::string::npos);
}

}  // namespace
}  // namespace zyn::selection
