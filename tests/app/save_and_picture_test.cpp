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

}  // namespace
}  // namespace zyn::test
