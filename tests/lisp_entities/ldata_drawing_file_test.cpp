// LISP data that vlax-ldata-put kept in the drawing survives a drawing saved by zyn3 and loaded
// again, on a dictionary named by a string and on an entity.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "test_support.h"

namespace zyn::test {
namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
};

ProgramRun zyn3(const TempDir& dir, const std::string& args) {
  const std::string command =
      "cd '" + dir.path().string() + "' && '" ZYN3_PATH "' " + args + " < /dev/null > out.txt 2> err.txt";
  const int rc = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  run.out = readFile(dir / "out.txt") + readFile(dir / "err.txt");
  return run;
}

TEST(LdataDrawingFile, SurvivesSaveAndLoad) {
  TempDir dir;
  dir.write("make.lsp",
            "(vl-load-com)\n"
            "(entmake '((0 . \"LINE\") (10 0 0 0) (11 1 0 0)))\n"
            "(setq o (vlax-ename->vla-object (entlast)))\n"
            "(vlax-ldata-put o \"size\" (list 1 2.5 \"墙体\" '(\"a\" . 3) nil t))\n"
            "(vlax-ldata-put \"PLAN\" \"line\" o)\n"
            "(vlax-ldata-put \"PLAN\" \"rooms\" '((\"kitchen\" 12.5) (\"hall\" 4)))\n");
  ProgramRun made = zyn3(dir, "--save made.dxf run make.lsp");
  ASSERT_EQ(made.status, 0) << made.out;
  ProgramRun reread = zyn3(dir,
                           "--drawing made.dxf eval \"(vl-load-com)\" "
                           "\"(vlax-ldata-get (vlax-ename->vla-object (entnext)) \\\"size\\\")\" "
                           "\"(vlax-ldata-get \\\"PLAN\\\" \\\"rooms\\\")\" "
                           "\"(eq (vlax-ldata-get \\\"PLAN\\\" \\\"line\\\") (vlax-ename->vla-object (entnext)))\"");
  ASSERT_EQ(reread.status, 0) << reread.out;
  // Each value in its own type; the stored object is the line's object in the drawing read back.
  EXPECT_EQ(reread.out,
            "nil\n"
            "(1 2.5 \"墙体\" (\"a\" . 3) nil T)\n"
            "((\"kitchen\" 12.5) (\"hall\" 4))\n"
            "T\n");
}

}  // namespace
}  // namespace zyn::test
