// The variables the editor keeps: checked against the drawing's tables, saved in the drawing,
// computed from the drawing and the view; and insert and new, which bring in and replace drawings.
#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "api/drawing_files.h"

namespace zyn::editor {
namespace {

TEST(EditorVariables, NamesAreCheckedAgainstTheDrawing) {
  test::EditorHost h;
  EXPECT_EQ(h.eval1("(setvar \"clayer\" \"NOPE\")").rfind("!error", 0), 0u);  // no such layer
  h.eval1("(command \"layer\" \"n\" \"Cold\" \"f\" \"Cold\" \"\")");
  EXPECT_EQ(h.eval1("(setvar \"clayer\" \"cold\")").rfind("!error", 0), 0u);  // a frozen layer cannot be current
  h.eval1("(command \"layer\" \"t\" \"cold\" \"\")");
  EXPECT_EQ(h.eval1("(progn (setvar \"clayer\" \"cold\") (getvar \"clayer\"))"), "\"Cold\"");  // as the table names it
  EXPECT_EQ(h.eval1("(setvar \"textstyle\" \"none\")").rfind("!error", 0), 0u);
  EXPECT_EQ(h.eval1("(setvar \"celtype\" \"dash\")").rfind("!error", 0), 0u);  // not loaded yet
  EXPECT_EQ(h.eval1("(progn (setvar \"cecolor\" \"red\") (getvar \"cecolor\"))"), "\"1\"");
  EXPECT_EQ(h.eval1("(progn (setvar \"cecolor\" \"bylayer\") (getvar \"cecolor\"))"), "\"BYLAYER\"");
  EXPECT_EQ(h.eval1("(progn (setvar \"dimblk\" \".\") (getvar \"dimblk\"))"), "\"\"");  // "." is the default arrow
}

// A command's new entity takes the current layer, colour and linetype; the drawing's defaults
// (layer 0, BYLAYER colour and linetype) appear as no colour or linetype group at all.
TEST(EditorVariables, ACommandsEntityTakesTheCurrentLayerColourAndLinetype) {
  struct Case {
    const char* settings;
    const char* layer, *colour, *linetype;  // (assoc 8/62/6 (entget (entlast)))
  };
  const Case cases[] = {
      {"nil", "(8 . \"0\")", "nil", "nil"},                                     // a new drawing's defaults
      {"(command \"layer\" \"m\" \"Roof\" \"\")", "(8 . \"Roof\")", "nil", "nil"},  // made current by the layer command
      {"(setvar \"cecolor\" \"red\")", "(8 . \"0\")", "(62 . 1)", "nil"},       // red is colour 1
      {"(setvar \"cecolor\" \"byblock\")", "(8 . \"0\")", "(62 . 0)", "nil"},   // BYBLOCK is colour 0
      {"(setvar \"cecolor\" \"255\")", "(8 . \"0\")", "(62 . 255)", "nil"},
      {"(setvar \"celtype\" \"byblock\")", "(8 . \"0\")", "nil", "(6 . \"BYBLOCK\")"},
      {"(setvar \"celtype\" \"bylayer\")", "(8 . \"0\")", "nil", "nil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    test::EditorHost h;
    h.eval1(c.settings);
    h.eval1("(command \"line\" '(0 0) '(1 1) \"\")");
    EXPECT_EQ(h.eval1("(assoc 8 (entget (entlast)))"), c.layer);
    EXPECT_EQ(h.eval1("(assoc 62 (entget (entlast)))"), c.colour);
    EXPECT_EQ(h.eval1("(assoc 6 (entget (entlast)))"), c.linetype);
  }
}

TEST(EditorVariables, ExtentsAndTheViewFollowTheDrawing) {
  test::EditorHost h;
  EXPECT_EQ(h.eval1("(getvar \"extmin\")"), "(1.0e+020 1.0e+020 1.0e+020)");  // nothing drawn: inverted, printed as AutoLISP prints
  h.eval1("(command \"line\" '(-2 1) '(3 4) \"\" \"circle\" '(10 0) 2)");
  EXPECT_EQ(h.eval1("(getvar \"extmin\")"), "(-2.0 -2.0 0.0)");  // the circle reaches down to y -2
  EXPECT_EQ(h.eval1("(getvar \"extmax\")"), "(12.0 4.0 0.0)");
  h.eval1("(command \"zoom\" \"e\")");
  // 14 wide and 6 high: at the screen's 4:3 the width needs a height of 10.5.
  EXPECT_EQ(h.eval1("(list (getvar \"viewctr\") (getvar \"viewsize\"))"), "((5.0 1.0 0.0) 10.5)");
  EXPECT_EQ(h.eval1("(getvar \"vsmin\")"), "(-2.0 -4.25 0.0)");  // half of 14 and of 10.5 from the centre
  EXPECT_EQ(h.eval1("(getvar \"vsmax\")"), "(12.0 6.25 0.0)");
  h.eval1("(command \"zoom\" \"p\")");
  EXPECT_EQ(h.eval1("(list (getvar \"viewctr\") (getvar \"viewsize\"))"), "((6.0 4.5 0.0) 9.0)");  // as it was
  EXPECT_EQ(h.eval1("(setvar \"viewsize\" 3.0)").rfind("!error", 0), 0u);  // read-only to programs
}

TEST(EditorVariables, ANewDrawingHasItsOwnVariables) {
  test::EditorHost h;
  h.eval1("(command \"ltscale\" 20 \"line\" '(0 0) '(1 1) \"\" \"ucs\" \"o\" '(5 5 0) \"zoom\" \"2x\")");
  h.eval1("(setvar \"cmdecho\" 0)");
  h.eval1("(command \"new\")");
  EXPECT_EQ(h.eval1("(entlast)"), "nil");
  // Drawing settings start over; the session's own (cmdecho) stay.
  EXPECT_EQ(h.eval1("(list (getvar \"ltscale\") (getvar \"ucsorg\") (getvar \"viewsize\") (getvar \"cmdecho\"))"),
            "(1.0 (0.0 0.0 0.0) 9.0 0)");
  // A polyline under way when the drawing is replaced stays with the old drawing.
  h.eval1("(command \"pline\" '(0 0) '(1 1) '(2 0))");
  h->newDrawing();
  EXPECT_EQ(h.eval1("(entlast)"), "nil");
}

TEST(EditorVariables, TheUcsIsSavedWithTheDrawing) {
  zyn::test::TempDir dir;
  const std::string path = (dir / "ucs.dxf").string();
  {
    test::EditorHost h;
    h.eval1("(command \"ucs\" \"o\" '(3 4 0) \"ucs\" \"z\" 90)");
    std::string error;
    ASSERT_TRUE(saveDxf(h.host(), path, &error)) << error;
  }
  test::EditorHost h;
  std::string error;
  ASSERT_TRUE(loadDxf(h.host(), path, &error)) << error;
  EXPECT_EQ(h.eval1("(getvar \"ucsorg\")"), "(3.0 4.0 0.0)");
  EXPECT_EQ(h.eval1("(mapcar 'fix (trans '(1 0 0) 1 0 T))"), "(0 1 0)");  // its X axis is the world's Y
}

TEST(EditorVariables, InsertBringsABlockFromADrawingOnTheSupportPath) {
  zyn::test::TempDir dir;
  {
    test::EditorHost maker;
    maker.eval1("(command \"circle\" '(0 0) 1 \"line\" '(-1 0) '(1 0) \"\")");
    std::string error;
    ASSERT_TRUE(saveDxf(maker.host(), (dir / "_tick.dxf").string(), &error)) << error;
  }
  HostOptions options = zyn::test::quietOptions();
  options.support.push_back(dir.path().string());
  zyn::test::ModuleHost h(options, false);
  h.eval1("(command \"insert\" \"_tick\" \"\")");  // Enter at the insertion point: the definition only
  EXPECT_NE(h.eval1("(tblsearch \"block\" \"_tick\")"), "nil");
  EXPECT_EQ(h.eval1("(entlast)"), "nil");
  h.eval1("(command \"insert\" \"_tick\" '(5 5) 2 \"\" 90)");
  EXPECT_EQ(h.eval1("(mapcar '(lambda (c) (cdr (assoc c (entget (entlast))))) '(0 2 10 41 42))"),
            "(\"INSERT\" \"_tick\" (5.0 5.0 0.0) 2.0 2.0)");  // Enter for Y takes the X scale
  EXPECT_EQ(h.eval1("(cdr (assoc 50 (entget (entlast))))"), "1.5708");  // 90 degrees, kept in radians
  h.eval1("(command \"insert\" \"nosuchblock\")");
  EXPECT_NE(h->commandLine().captured().find("\"nosuchblock.dwg\": Can't find file in search path."), std::string::npos);
}

}  // namespace
}  // namespace zyn::editor
