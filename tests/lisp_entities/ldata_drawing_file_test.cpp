// LISP data that vlax-ldata-put kept in the drawing survives a drawing saved by zyn3 and loaded
// again, on a dictionary named by a string and on an entity.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"

namespace zyn::test {
namespace {

TEST(LdataDrawingFile, SurvivesSaveAndLoad) {
  TempDir dir;
  dir.write("make.lsp",
            "(vl-load-com)\n"
            "(entmake '((0 . \"LINE\") (10 0 0 0) (11 1 0 0)))\n"
            "(setq o (vlax-ename->vla-object (entlast)))\n"
            "(vlax-ldata-put o \"size\" (list 1 2.5 \"墙体\" '(\"a\" . 3) nil t))\n"
            "(vlax-ldata-put \"PLAN\" \"line\" o)\n"
            "(vlax-ldata-put \"PLAN\" \"rooms\" '((\"kitchen\" 12.5) (\"hall\" 4)))\n");
  ProgramRun made = runZyn3In(dir, "--save made.dxf run make.lsp");
  ASSERT_EQ(made.status, 0) << made.out << made.err;
  ProgramRun reread = runZyn3In(dir,
                                "--drawing made.dxf eval \"(vl-load-com)\" "
                                "\"(vlax-ldata-get (vlax-ename->vla-object (entnext)) \\\"size\\\")\" "
                                "\"(vlax-ldata-get \\\"PLAN\\\" \\\"rooms\\\")\" "
                                "\"(eq (vlax-ldata-get \\\"PLAN\\\" \\\"line\\\") (vlax-ename->vla-object (entnext)))\"");
  ASSERT_EQ(reread.status, 0) << reread.out << reread.err;
  // Each value in its own type; the stored object is the line's object in the drawing read back.
  EXPECT_EQ(reread.out,
            "nil\n"
            "(1 2.5 \"墙体\" (\"a\" . 3) nil T)\n"
            "((\"kitchen\" 12.5) (\"hall\" 4))\n"
            "T\n");
  EXPECT_EQ(reread.err, "");  // nothing was refused on the way
}

}  // namespace
}  // namespace zyn::test
