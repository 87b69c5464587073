// findshx, resfnt and ttfont.
#include <gtest/gtest.h>

#include "acutads.h"
#include "common/result_buffer_ptr.h"
#include "font_test_host.h"
#include "lisp/fonts/fonts_functions.h"
#include "lisp/fonts/saved_text_style.h"

using namespace zyn::fonts;

namespace {

using fonts_test::FontHost;

class FontLookup : public ::testing::Test {
 protected:
  std::string alerts() {
    std::string found;
    for (const std::string& line : host_.host()->transcript().lines())
      if (line.rfind("alert:", 0) == 0) found += line + "|";
    host_.host()->transcript().clear();
    return found;
  }
  FontHost host_;
};

TEST_F(FontLookup, FindshxAnswersTOrAlerts) {
  host_.font("Mine.SHX", "any bytes");
  EXPECT_EQ(host_.eval("(findshx \"mine.shx\")"), "T") << "found along the support path, letter case ignored";
  EXPECT_EQ(alerts(), "");
  EXPECT_EQ(host_.eval("(findshx \"mine\")"), "nil") << "the name is taken as given, without an extension";
  EXPECT_EQ(alerts(), "alert: 没有找到文件 'mine', 请将该文件\n拷贝到 Auto-CAD FONTS 目录下!|");
  EXPECT_EQ(host_.eval("(findshx 5)"), "nil");
  EXPECT_EQ(host_.eval("(findshx)"), "nil");
  EXPECT_EQ(alerts(), "") << "no alert for a missing or wrong argument";
  EXPECT_EQ(host_.eval("(findshx 'mine)"), "nil") << "a symbol reaches the module as its name, MINE";
  EXPECT_EQ(alerts(), "alert: 没有找到文件 'MINE', 请将该文件\n拷贝到 Auto-CAD FONTS 目录下!|")
      << "a name without an extension is not found";
}

// The saved text style lives in this program's copy of the module, so resfnt is called here
// directly rather than through the loaded module.
TEST_F(FontLookup, ResfntPutsBackTheSavedTextStyleEachTime) {
  host_.eval("(entmake '((0 . \"STYLE\") (2 . \"DIMF\") (70 . 0) (40 . 0.0) (41 . 1.0) (50 . 0.0) (71 . 0) (3 . \"txt\")))");
  // Before any dimension setup nothing is saved: resfnt changes nothing.
  savedTextStyle().restype = RTNONE;
  EXPECT_EQ(host_.eval("(setvar \"textstyle\" \"DIMF\")"), "\"DIMF\"");
  EXPECT_EQ(lsp_resfnt(nullptr), RTNORM);
  EXPECT_EQ(host_.eval("(getvar \"textstyle\")"), "\"DIMF\"");

  // The dimension setup saves TEXTSTYLE before it changes it.
  EXPECT_EQ(host_.eval("(setvar \"textstyle\" \"Standard\")"), "\"Standard\"");
  saveTextStyle();
  const zyn::common::ResbufPtr ignored(acutBuildList(RTSHORT, 1, RTSHORT, 2, 0));
  for (int call = 0; call < 2; ++call) {
    host_.eval("(setvar \"textstyle\" \"DIMF\")");
    EXPECT_EQ(lsp_resfnt(ignored.get()), RTNORM) << "arguments are ignored";
    EXPECT_EQ(host_.eval("(getvar \"textstyle\")"), "\"Standard\"") << "the saved value stays for the next call";
  }
  EXPECT_EQ(host_.eval("(resfnt 1 2)"), "nil") << "through LISP, resfnt gives nil";
}

TEST_F(FontLookup, TtfontDoesNothing) {
  for (const char* call : {"(ttfont)", "(ttfont \"x\")"}) {
    EXPECT_EQ(host_.eval(call), "nil") << call;
    EXPECT_EQ(host_.printed(), "") << call;
  }
}

}  // namespace
