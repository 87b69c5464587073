// Extended data attached by xdin survives a drawing saved by zyn3 and loaded again.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"

namespace zyn::test {
namespace {

TEST(XdataDrawingFile, SurvivesSaveAndLoad) {
  TempDir dir;
  dir.write("make.lsp",
            "(command \"circle\" '(0 0) 1)\n"
            "(prin1 (xdin (entlast) \"ZYNAPP\" 1.5 2 \"墙体\" '(1 2 3)))\n"
            "(command \"circle\" '(5 0) 1)\n"
            "(prin1 (xdin3 (entlast) \"ZYNAPP\" '(4 5 6)))\n");
  ProgramRun made = runZyn3In(dir, "--save made.dxf run make.lsp");
  ASSERT_EQ(made.status, 0) << made.out;
  EXPECT_EQ(made.out, "TT\n");  // both attached
  ProgramRun reread = runZyn3In(dir, "--drawing made.dxf eval \"(list (xdout (entnext) \\\"ZYNAPP\\\") (xdout (entlast) \\\"ZYNAPP\\\"))\"");
  ASSERT_EQ(reread.status, 0) << reread.out;
  // Each value comes back in its own type; the 1013 point as a 3D point.
  EXPECT_EQ(reread.out, "((1.5 2 \"墙体\" (1.0 2.0 3.0)) ((4.0 5.0 6.0)))\n");
}

}  // namespace
}  // namespace zyn::test
