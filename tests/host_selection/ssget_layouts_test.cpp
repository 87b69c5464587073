// Windows, crossings and picks choose from the current layout: model space, or the paper space
// when the drawing shows its paper layout ($TILEMODE 0); the spatial index holds the entities of
// every layout, each under its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "db/database.h"
#include "editor/editor.h"
#include "editor/selection/spatial_index.h"
#include "io/dxf_file.h"
#include "selection_test_support.h"

namespace zyn::selection {
namespace {

// The drawing of three layouts: Model holds the line 2A (0,0)-(10,5); Layout1, the paper space,
// the line 2B (0,0)-(8,5); Sheet 2 the circle 41 about (3,3), radius 1, and the text 42 at (1,1).
// Every one of them lies in the window (-1,-1)-(11,6).
std::unique_ptr<db::Database> threeLayouts(bool paperShown) {
  std::string error;
  auto d = io::readDxfFile(std::string(ZYN_SOURCE_DIR) + "/tests/scenarios/drawings/three_layouts.dxf", "GBK", &error);
  EXPECT_TRUE(d) << error;
  if (d && paperShown) d->setHeaderVariable(L"$TILEMODE", {db::Group(70, int32_t(0))});
  return d;
}

const char* kHandlesOf = R"((defun handles-of (s / i out)
  (if (= (type s) 'PICKSET)
    (progn (setq i 0)
           (repeat (sslength s) (setq out (cons (cdr (assoc 5 (entget (ssname s i)))) out) i (1+ i)))
           (acad_strlsort out))
    s)))";

TEST(SsgetLayouts, WindowsChooseFromTheLayoutShown) {
  struct Case {
    const char* call;
    const char* model;  // handles chosen while model space is shown
    const char* paper;  // while the paper layout is
    const char* why;
  } cases[] = {
      {"(ssget \"W\" '(-1 -1) '(11 6))", "(\"2A\")", "(\"2B\")", "each layout's line lies inside; Sheet 2 is not shown"},
      {"(ssget \"C\" '(7.5 4) '(8.5 6))", "(\"2A\")", "(\"2B\")",
       "the model line passes (8,4), the paper line ends at (8,5)"},
      {"(ssget \"C\" '(9.5 4.5) '(10.5 5.5))", "(\"2A\")", "nil", "only the model line reaches (10,5)"},
      {"(ssget \"C\" '(2.5 3.5) '(3.5 4.5))", "nil", "nil",
       "the circle of Sheet 2 passes (3,4); the lines are below y = 2.2 there"},
      {"(ssget '(8 5))", "nil", "(\"2B\")",
       "a pick at the paper line's end; the model line is 0.89 from it, beyond the pick box's 0.3"},
  };
  for (bool paper : {false, true}) {
    test::SelectionHost h;
    h.host().newDrawing(threeLayouts(paper));
    h.run(kHandlesOf);
    for (const Case& c : cases)
      EXPECT_EQ(h.eval1(std::string("(handles-of ") + c.call + ")"), paper ? c.paper : c.model)
          << c.call << (paper ? " in paper space: " : " in model space: ") << c.why;
  }
}

TEST(SsgetLayouts, TheIndexHoldsEveryLayoutUnderItsOwn) {
  test::SelectionHost h;
  h.host().newDrawing(threeLayouts(false));
  editor::Editor& editor = h.host().editor();
  const db::Database& d = editor.database();
  const db::Object* circle = d.byHandle(0x41);
  ASSERT_NE(circle, nullptr);
  const db::ObjectId sheet2 = circle->owner();
  struct Case {
    db::ObjectId layout;
    std::vector<uint64_t> handles;
    const char* why;
  } cases[] = {
      {d.modelSpace(), {0x2A}, "model space"},
      {d.paperSpace(), {0x2B}, "the paper space of Layout1"},
      {sheet2, {0x41, 0x42}, "the block of Sheet 2, a layout that is not the paper space"},
  };
  for (const Case& c : cases) {
    std::vector<db::ObjectId> near;
    editor::spatialIndex(editor).query({-1, -1, 11, 6}, c.layout, near);
    std::vector<uint64_t> handles;
    for (db::ObjectId id : near) handles.push_back(d.get(id)->handle());
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(handles, c.handles) << c.why;
    near.clear();
    editor::spatialIndex(editor).all(c.layout, near);
    EXPECT_EQ(near.size(), c.handles.size()) << c.why;
  }
}

}  // namespace
}  // namespace zyn::selection
