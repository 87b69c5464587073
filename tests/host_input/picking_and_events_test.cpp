// entsel in a crowded spot, grread's events, and dragging with its callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acdbads.h"
#include "acedgraph.h"
#include "acedpoints.h"
#include "acedss.h"
#include "acedinput.h"
#include "editor/input_queue.h"
#include "input_test_support.h"

namespace zyn::test {
namespace {

// Three long horizontal lines, at y 0, 1 and 2.5, each named a, b, c; the pick box reaches 3
// units (see InputHost).
class Crowd : public ::testing::Test {
 protected:
  Crowd() {
    h.eval("(defun mk (y) (entmake (list '(0 . \"LINE\") (list 10 0.0 y 0.0) (list 11 100.0 y 0.0))) (entlast))");
    h.eval("(setq a (mk 0.0) b (mk 1.0) c (mk 2.5))");
  }
  // Which of a b c (or hid, twin) the pick answered, or what entsel gave.
  std::string pickAt(const wchar_t* line) {
    h.host().input().addLine(line);
    return h.eval(
        "(setq e (entsel \"\\nSelect: \")) (cond ((null e) \"none\") ((= (type e) 'STR) e) ((eq (car e) a) \"a\") "
        "((eq (car e) b) \"b\") ((eq (car e) c) \"c\") ((eq (car e) hid) \"hid\") ((eq (car e) twin) \"twin\") (T \"?\"))");
  }
  InputHost h;
};

// The pick at (50 0.8), 0.2 from b, and the point entsel gives with it (the pick itself):
// tests/scenarios/interactive_session.lsp.
TEST_F(Crowd, EntselTakesTheNearestWithinThePickBox) {
  EXPECT_EQ(pickAt(L"*pick 50,0.4*"), "\"a\"");  // 0.4 from a, 0.6 from b
  EXPECT_EQ(pickAt(L"*pick 50,5*"), "\"c\"");    // only c, 2.5 away, is in the box of 3
  EXPECT_EQ(pickAt(L"*pick 50,5.6*"), "\"none\"");  // c is 3.1 away: outside the box
  EXPECT_EQ(pickAt(L"*pick 101,0*"), "\"a\"");   // a's end is 1 away along the line
  EXPECT_EQ(pickAt(L"50,1.1"), "\"b\"");         // a typed point picks as a pick does
}

TEST_F(Crowd, EntselSkipsHiddenLayersAndTakesTheTopOfTwins) {
  // A line on a layer that is off lies nearest, but cannot be picked.
  h.eval("(command \"layer\" \"n\" \"HID\" \"off\" \"HID\" \"\")");
  h.eval("(entmake (list '(0 . \"LINE\") '(8 . \"HID\") '(10 0.0 0.7 0.0) '(11 100.0 0.7 0.0))) (setq hid (entlast))");
  EXPECT_EQ(pickAt(L"*pick 50,0.7*"), "\"b\"");  // b 0.3 away, a 0.7
  // Of two equally near entities the one drawn last is on top.
  h.eval("(entmake (list '(0 . \"LINE\") '(10 0.0 1.0 0.0) '(11 100.0 1.0 0.0))) (setq twin (entlast))");
  EXPECT_EQ(pickAt(L"*pick 50,1*"), "\"twin\"");
}

TEST_F(Crowd, EntselKeywordsEnterAndCancel) {
  h.eval("(initget \"Undo\")");
  EXPECT_EQ(pickAt(L"u"), "\"Undo\"");
  EXPECT_EQ(pickAt(L""), "\"none\"");
  EXPECT_EQ(pickAt(L"*cancel*"), "!error: ; error: Function cancelled");
  // The module's service: RTERROR for a pick that finds nothing, RTNONE for Enter.
  h.feed({L"*pick 50,50*", L""});
  ads_name ent;
  ads_point p;
  EXPECT_EQ(acedEntSel(L"\nSelect: ", ent, p), RTERROR);
  EXPECT_EQ(acedEntSel(L"\nSelect: ", ent, p), RTNONE);
}

TEST(GrRead, EventsOfEachKind) {
  InputHost h;
  h.feed({L"*move 1,2*", L"*key 65*", L"*button 0*", L"*pick 3,4*", L"ab", L"", L"7,8"});
  std::vector<std::string> expected = {
      "(5 (1.0 2.0 0.0))",  // tracking: the cursor moved
      "(2 65)",             // a key
      "(6 0)",              // a button
      "(3 (3.0 4.0 0.0))",  // a pick
      "(2 97)", "(2 98)",   // a typed line comes one key at a time
      "(2 13)",             // Enter is the key 13
      "(3 (7.0 8.0 0.0))",  // a typed point is a pick
  };
  for (const std::string& e : expected) EXPECT_EQ(h.eval("(grread T)"), e);
  EXPECT_EQ(h.eval("(grread T)"), "!error: ; error: Function cancelled");  // nothing left
  // Without tracking the cursor's moves are passed over.
  h.feed({L"*move 1,1*", L"*move 2,2*", L"*key 13*"});
  EXPECT_EQ(h.eval("(grread)"), "(2 13)");
  h.feed({L"*cancel*"});
  int type = 0;
  resbuf rb;
  EXPECT_EQ(acedGrRead(1, &type, &rb), RTCAN);
}

// The callback of the drag: it records the points it is given and moves the set by the cursor.
std::vector<double> dragXs;
int moveByCursor(ads_point pt, ads_matrix m) {
  dragXs.push_back(pt[X]);
  m[0][3] = pt[X];
  m[1][3] = pt[Y];
  return RTNORM;
}

TEST(DragGen, CallsBackForEachCursorPointAndEndsAtThePick) {
  InputHost h;
  h.eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))) (setq ss (ssadd (entlast)))");
  ads_name ss;
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  ads_name line;
  ASSERT_EQ(acdbEntLast(line), RTNORM);
  ASSERT_EQ(acedSSAdd(line, ss, ss), RTNORM);
  dragXs.clear();
  h.feed({L"*move 1,0*", L"*move 2,0*", L"*pick 5,1*"});
  ads_point p = {0, 0, 0};
  EXPECT_EQ(acedDragGen(ss, L"\nTo: ", 0, moveByCursor, p), RTNORM);
  // once for each move, and once for the accepted pick, whose matrix leaves the set moved
  EXPECT_EQ(dragXs, (std::vector<double>{1, 2, 5}));
  EXPECT_EQ(p[X], 5.0);
  EXPECT_EQ(p[Y], 1.0);
  // the preview of the set follows the matrices, and is gone when the drag ends
  std::vector<std::string> expected = {"drag 1 objects by [1 0 0 1; 0 1 0 0; 0 0 1 0; 0 0 0 1]",
                                       "drag 1 objects by [1 0 0 2; 0 1 0 0; 0 0 1 0; 0 0 0 1]", "drag off"};
  EXPECT_EQ(h.lines("grdraw:"), expected);
  // Esc during the drag cancels it.
  h.feed({L"*move 1,0*", L"*cancel*"});
  EXPECT_EQ(acedDragGen(ss, L"\nTo: ", 0, moveByCursor, p), RTCAN);
  acedSSFree(ss);
}

}  // namespace
}  // namespace zyn::test
