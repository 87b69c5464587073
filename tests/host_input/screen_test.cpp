// The headless screen: XOR vectors that cancel out when drawn twice, coloured vectors, redraw,
// highlights and the status area, as the transcript records them and the screen holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acdbads.h"
#include "acedgraph.h"
#include "editor/screen.h"
#include "input_test_support.h"

namespace zyn::test {
namespace {

TEST(Screen, XorVectorsDrawnTwiceCancelOut) {
  InputHost h;
  h.eval("(grdraw '(0 0) '(10 0) -1) (grdraw '(10 0) '(10 5) -1)");
  EXPECT_EQ(editor::currentScreen().vectors().size(), 2u);
  // The same vectors again, the first the other way round: XOR ink leaves nothing behind.
  h.eval("(grdraw '(10 0) '(0 0) -1) (grdraw '(10 0) '(10 5) -1)");
  EXPECT_TRUE(editor::currentScreen().vectors().empty());
  std::vector<std::string> expected = {"0,0 10,0 xor", "10,0 10,5 xor", "10,0 0,0 xor erased", "10,0 10,5 xor erased"};
  EXPECT_EQ(h.lines("grdraw:"), expected);
}

TEST(Screen, ColouredVectorsStayUntilARedraw) {
  InputHost h;
  ads_point a = {0, 0, 0}, b = {1, 2, 3};
  EXPECT_EQ(acedGrDraw(a, b, 1, 0), RTNORM);
  EXPECT_EQ(acedGrDraw(a, b, 1, 1), RTNORM);  // not XOR: drawn again, it is still there
  ASSERT_EQ(editor::currentScreen().vectors().size(), 2u);
  EXPECT_TRUE(editor::currentScreen().vectors()[1].highlighted);
  // The screen keeps the world points too (the same here: the UCS is the world's).
  EXPECT_EQ(editor::currentScreen().vectors()[0].worldTo.z, 3.0);
  h.eval("(redraw)");
  EXPECT_TRUE(editor::currentScreen().vectors().empty());
  std::vector<std::string> expected = {"0,0 1,2,3 colour 1", "0,0 1,2,3 colour 1 highlighted", "redraw"};
  EXPECT_EQ(h.lines("grdraw:"), expected);
}

TEST(Screen, HighlightsAndHiddenEntities) {
  InputHost h;
  h.eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))) (setq e (entlast))");
  std::string handle = h.eval("(cdr (assoc 5 (entget e)))");
  handle = handle.substr(1, handle.size() - 2);
  h.eval("(redraw e 3)");
  ads_name ent;
  ASSERT_EQ(acdbEntLast(ent), RTNORM);
  ASSERT_EQ(editor::currentScreen().highlighted().size(), 1u);
  h.eval("(redraw e 4) (redraw e 2)");
  EXPECT_TRUE(editor::currentScreen().highlighted().empty());
  EXPECT_TRUE(editor::currentScreen().isHidden(db::ObjectId{uint64_t(ent[0])}));
  EXPECT_EQ(acedRedraw(ent, 1), RTNORM);
  EXPECT_EQ(acedRedraw(ent, 9), RTERROR);  // no such mode
  std::vector<std::string> expected = {"highlight LINE " + handle, "unhighlight LINE " + handle, "hide LINE " + handle,
                                       "show LINE " + handle};
  EXPECT_EQ(h.lines("grdraw:"), expected);
}

TEST(Screen, StatusArea) {
  InputHost h;
  EXPECT_EQ(h.eval("(grtext -2 \"12.5< 45\")"), "\"12.5< 45\"");
  EXPECT_EQ(acedGrText(-1, L"ORTHO", 0), RTNORM);
  EXPECT_EQ(editor::currentScreen().statusText(), L"12.5< 45");
  h.eval("(grtext)");
  EXPECT_TRUE(editor::currentScreen().statusText().empty());
  EXPECT_EQ(h.lines("status:"), (std::vector<std::string>{"12.5< 45", "mode line: ORTHO", "restored"}));
}

TEST(Screen, ANewDrawingStartsWithAnEmptyScreen) {
  InputHost h;
  h.eval("(grdraw '(0 0) '(1 1) -1) (grtext -2 \"x\")");
  h.host().newDrawing();
  EXPECT_TRUE(editor::currentScreen().vectors().empty());
  EXPECT_TRUE(editor::currentScreen().statusText().empty());
}

}  // namespace
}  // namespace zyn::test
