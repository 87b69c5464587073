// chdcl and schdcl: the generated slide-menu dialogs, their removal, and the codes a file holds.
#include <gtest/gtest.h>

#include <string>

#include "slide_test_files.h"
#include "test_support.h"

namespace {

// The dialog of code 23 written out by hand from the layout: 3 rows of 4 image buttons, keys no0
// to no11 row by row, each row's "}" running straight into the next text, and the width
// (0.29 * 2 + 1) * 35 / max(4, 3 / 0.65) - 1 = 55.3 / 4.615... - 1 = 10.98.
const char* const kDialog23 =
    "bl23:dialog{\nkey=\"sld_mnu\";\n"
    ":row{\n:icon23{key=\"no0\";}\n:icon23{key=\"no1\";}\n:icon23{key=\"no2\";}\n:icon23{key=\"no3\";}\n}"
    ":row{\n:icon23{key=\"no4\";}\n:icon23{key=\"no5\";}\n:icon23{key=\"no6\";}\n:icon23{key=\"no7\";}\n}"
    ":row{\n:icon23{key=\"no8\";}\n:icon23{key=\"no9\";}\n:icon23{key=\"no10\";}\n:icon23{key=\"no11\";}\n}"
    "bttn;}\nicon23:image_button{\nwidth=10.98;\naspect_ratio=0.75;\ncolor=0;\nallow_accept=true;}\n";

class SlideMenuDialogs : public ::testing::Test {
 protected:
  std::string base() const { return slides_test::lispPath(dir_ / "menu"); }
  std::string written() const { return zyn::test::readFile(dir_ / "menuOO.DCL"); }
  std::string eval(const std::string& source) { return host_.eval1(source); }
  zyn::test::TempDir dir_;
  zyn::test::ModuleHost host_;
};

TEST_F(SlideMenuDialogs, WithoutASourceTheIncludeAndOneDialog) {
  EXPECT_EQ(eval("(chdcl " + base() + " \"11\" \"23\")"), "T");
  EXPECT_EQ(written(), std::string("@include \"ddbl0.dcl\"\n") + kDialog23);

  EXPECT_EQ(eval("(chdcl " + base() + " \"11\" \"01\")"), "T");
  EXPECT_NE(written().find("width=10.38;"), std::string::npos) << "35 / (2 / 0.65) - 1 = 10.375, two decimals";
  EXPECT_NE(written().find("key=\"no3\";}\n}bttn;}"), std::string::npos) << "2 by 2: keys no0 to no3";

  EXPECT_EQ(eval("(chdcl " + base() + " \"11\" \"\")"), "T");
  EXPECT_EQ(written(), "@include \"ddbl0.dcl\"\nbl:dialog{\nkey=\"sld_mnu\";\n") << "the header of the empty code";
}

TEST_F(SlideMenuDialogs, InvalidCodesGiveNothing) {
  const char* const calls[][2] = {
      {"\"61\" \"23\"", "grid digit 6 is beyond 5"},   {"\"10\" \"23\"", "size step 0 is below 1"},
      {"\"11\" \"16\"", "size step 6 is beyond 5"},     {"\"1\" \"23\"", "a code has two characters"},
      {"\"\" \"23\"", "the code to remove is required"}, {"\"11\" 23", "the new code must be a string"},
      {"\"11\"", "the new code is required"},
  };
  for (const auto& c : calls) {
    EXPECT_EQ(eval("(chdcl " + base() + " " + c[0] + ")"), "nil") << c[1];
    EXPECT_FALSE(std::filesystem::exists(dir_ / "menuOO.DCL")) << c[1];
  }
}

TEST_F(SlideMenuDialogs, RemovingOneDialogKeepsTheOthersWithTheirPrototypes) {
  // A file of three dialogs as chdcl writes them, made from its own output.
  ASSERT_EQ(eval("(chdcl " + base() + " \"55\" \"12\")"), "T");
  std::string dialog12 = written().substr(std::string("@include \"ddbl0.dcl\"\n").size());
  ASSERT_EQ(eval("(chdcl " + base() + " \"55\" \"34\")"), "T");
  std::string dialog34 = written().substr(std::string("@include \"ddbl0.dcl\"\n").size());
  const std::string source = std::string("@include \"ddbl0.dcl\"\n") + dialog12 + kDialog23 + dialog34;
  slides_test::writeBytes(dir_ / "menu.DCL", source);

  EXPECT_EQ(eval("(schdcl " + base() + ")"), R"x("(\"12\"\"23\"\"34\")")x") << "the text of a LISP list of three strings";
  EXPECT_EQ(eval("(chdcl " + base() + " \"23\" \"\")"), "T");
  EXPECT_EQ(written(), std::string("@include \"ddbl0.dcl\"\n") + dialog12 + dialog34)
      << "23's dialog and prototype go, up to the header of 34";
  EXPECT_EQ(zyn::test::readFile(dir_ / "menu.DCL"), source) << "the source is not changed";

  EXPECT_EQ(eval("(chdcl " + base() + " \"12\" \"23\")"), "T");
  EXPECT_EQ(written(), std::string("@include \"ddbl0.dcl\"\n") + kDialog23 + dialog34 + kDialog23)
      << "12 goes, 23 is appended at the end";
}

TEST_F(SlideMenuDialogs, ListingCodes) {
  slides_test::writeBytes(dir_ / "menu.DCL", "// no dialogs here\n:row{}\n");
  EXPECT_EQ(eval("(schdcl " + base() + ")"), R"x("()")x") << "no dialog: the empty list";
  EXPECT_EQ(eval("(schdcl " + slides_test::lispPath(dir_ / "none") + ")"), "nil") << "no such file";
  EXPECT_EQ(eval("(schdcl 5)"), "nil");
  // A line longer than 49 characters is read in pieces; a piece that begins a dialog counts.
  slides_test::writeBytes(dir_ / "menu.DCL", std::string(49, 'x') + "bl45:dialog{\n");
  EXPECT_EQ(eval("(schdcl " + base() + ")"), R"x("(\"45\")")x");
}

}  // namespace
