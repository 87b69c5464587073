// zyn3 --save and --png after a run: the drawing is saved, and a picture with warnings does not
// fail a run that went well; a failed run touches neither file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace zyn::test {
namespace {

int runIn(const TempDir& dir, const std::string& args) {
  std::string command = "cd '" + dir.path().string() + "' && '" ZYN3_PATH "' " + args +
                        " < /dev/null > out.txt 2> err.txt";
  int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(SaveAndPicture, BothAfterAGoodRunEvenWhenTheFontIsMissing) {
  TempDir dir;
  TempDir emptySupport;  // no txt.shx here: the text is drawn as a box, with a warning
  dir.write("plan.lsp",
            "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 5.0 0.0)))\n"
            "(entmake '((0 . \"TEXT\") (10 1.0 1.0 0.0) (40 . 1.0) (1 . \"A\")))\n");
  int rc = runIn(dir, "--support '" + emptySupport.path().string() + "' --save plan.dxf --png plan.png run plan.lsp");
  EXPECT_EQ(rc, 0) << readFile(dir / "err.txt");
  EXPECT_NE(readFile(dir / "plan.dxf").find("LINE"), std::string::npos) << "the drawing is saved";
  EXPECT_EQ(readFile(dir / "plan.png").substr(1, 3), "PNG") << "and its picture written";
  EXPECT_NE(readFile(dir / "err.txt").find("txt"), std::string::npos) << "the missing font is named";
}

TEST(SaveAndPicture, AFailedRunLeavesTheOldFilesAsTheyWere) {
  TempDir dir;
  dir.write("plan.dxf", "old drawing");
  dir.write("bad.lsp", "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\n(car 1)\n");
  EXPECT_NE(runIn(dir, "--save plan.dxf --png plan.png run bad.lsp"), 0);
  EXPECT_EQ(readFile(dir / "plan.dxf"), "old drawing");
  EXPECT_FALSE(std::filesystem::exists(dir / "plan.png"));
}

TEST(SaveAndPicture, SaveVersionChoosesTheFilesVersion) {
  TempDir dir;
  dir.write("plan.lsp",
            "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 5.0 0.0)))\n"
            "(entmake '((0 . \"ELLIPSE\") (10 0.0 0.0 0.0) (11 3.0 0.0 0.0) (40 . 0.5) (41 . 0.0) (42 . 6.283185307179586)))\n");
  struct Case {
    const char* option;
    const char* versionCode;  // what $ACADVER says
    const char* warning;      // what stderr must name; empty: stderr stays empty
  } cases[] = {
      {"", "AC1015", ""},  // a new drawing: R2000
      {"--save-version R2018", "AC1032", ""},
      {"--save-version r2000", "AC1015", ""},
      {"--save-version R12", "AC1009", "ELLIPSE"},  // R12 has no ellipse: left out, and said so
  };
  for (const Case& c : cases) {
    int rc = runIn(dir, std::string("--save plan.dxf ") + c.option + " run plan.lsp");
    EXPECT_EQ(rc, 0) << c.option << ": " << readFile(dir / "err.txt");
    std::string saved = readFile(dir / "plan.dxf");
    EXPECT_NE(saved.find(std::string("$ACADVER\n  1\n") + c.versionCode), std::string::npos) << c.option;
    std::string err = readFile(dir / "err.txt");
    if (*c.warning) EXPECT_NE(err.find(c.warning), std::string::npos) << c.option << ": " << err;
    else EXPECT_EQ(err, "") << c.option;
  }
  // A version it cannot write is refused before anything runs.
  EXPECT_NE(runIn(dir, "--save other.dxf --save-version R14 run plan.lsp"), 0);
  EXPECT_NE(readFile(dir / "err.txt").find("R14"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "other.dxf"));
}

}  // namespace
}  // namespace zyn::test
