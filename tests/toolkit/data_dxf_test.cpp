// What the toolkit's xdata, records, hyperlinks, blocks and groups leave in a saved drawing, read
// back by ezdxf as another CAD program would: the sibling module makes them from LISP.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "test_support.h"

namespace zyn::test {
namespace {

TEST(ToolkitDataDxfTest, EzdxfReadsXdataRecordsHyperlinksBlocksAndGroups) {
  if (std::string(ZYN_EZDXF_PYTHON).empty()) GTEST_FAIL() << "no Python that imports ezdxf (install python3-ezdxf)";
  TempDir dir;
  const std::string program = dir.write("data.lsp", R"((arxload "zyn3_sibling")
(setvar "cmdecho" 0)
(defun line (a b) (entmake (list '(0 . "LINE") (cons 10 a) (cons 11 b))) (entlast))
(setq a (line '(0 0) '(1 0)) b (line '(0 1) '(1 1)) c (line '(0 2) '(1 2)))
(tk_setxdata a "TKAPP" "one" 2.5)
(tk_appendxdata a "TKAPP" 7)
(tk_setxrecord a "REC" "text" 1.5 3)
(tk_setxrecord a "REC2" "second")
(tk_sethyperlink a "http://zyn3.example/a" "sheet 2" "the description")
(tk_mkgroup "TRIO" (ssadd a (ssadd b (ssadd c))))
(tk_mkgroup "*U" (ssadd b))
(entmake '((0 . "BLOCK") (2 . "TAGGED") (70 . 2) (10 0.0 0.0 0.0)))
(entmake '((0 . "ATTDEF") (10 0.0 0.0 0.0) (40 . 1.0) (1 . "") (3 . "Room") (2 . "ROOM") (70 . 0)))
(entmake '((0 . "ENDBLK")))
(entmake '((0 . "INSERT") (2 . "TAGGED") (66 . 1) (10 8.0 8.0 0.0)))
(entmake '((0 . "ATTRIB") (10 8.0 8.0 0.0) (40 . 1.0) (1 . "101") (2 . "ROOM") (70 . 0)))
(entmake '((0 . "SEQEND")))
(setq tagged (entlast))
(tk_setxdata tagged "TKAPP" "on the insert")
(entmake '((0 . "POLYLINE") (66 . 1) (10 0.0 0.0 0.0)))
(entmake '((0 . "VERTEX") (10 0.0 10.0 0.0)))
(entmake '((0 . "VERTEX") (10 3.0 10.0 0.0)))
(entmake '((0 . "VERTEX") (10 3.0 14.0 0.0)))
(entmake '((0 . "SEQEND")))
(setq pline (entlast))
(if (not (tk_makeblock "MADE" '(5 5) T T (ssadd pline (ssadd tagged)))) (princ "\nMADE not made"))
)")
                                  .string();
  const std::string saved = (dir / "saved.dxf").string();
  const std::string folder = std::filesystem::path(ZYN3_PATH).parent_path().string();
  const std::string run = std::string(ZYN3_PATH) + " --support \"" + folder + ";" + ZYN_SUPPORT_DIR + "\" --save " +
                          saved + " run " + program + " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << readFile(dir / "out.txt");
  EXPECT_EQ(readFile(dir / "out.txt").find("not made"), std::string::npos) << readFile(dir / "out.txt");
  const std::string check = std::string(ZYN_EZDXF_PYTHON) + " " + ZYN_SOURCE_DIR +
                            "/tests/toolkit/ezdxf_data_check.py " + saved + " > " + (dir / "check.txt").string() +
                            " 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0) << readFile(dir / "check.txt");
}

}  // namespace
}  // namespace zyn::test
