// What schdim leaves in the drawing, saved by zyn3 --save and read back by ezdxf, as another CAD
// program would read it: the base dimension styles and their scaled copies, the text style, the
// tick block that DIMBLK names and the linetype.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "test_support.h"

namespace {

std::string python() { return ZYN_EZDXF_PYTHON; }
std::string checker() { return std::string(ZYN_SOURCE_DIR) + "/tests/lisp_dimensions/ezdxf_dimension_check.py"; }

// VELDO.DAT of the add-on's LISP folder gives height 2.5 (250 after x 100), font "hztxt" and ratio
// 0.7; the text layer of the scenario's layerdef.dat has colour 5. After the base styles, DIMSCALE
// 0.5 and DIMN make the copies named with "50".
const char* const kProgram = R"lsp(
(mkdir "C:\\R\\")
(mkdir "C:\\R\\LISP\\")
(setq f (open "C:\\R\\LISP\\VELDO.DAT" "w"))
(princ "(1 2 3 4 5 6 7 8 2.5 10 11 12 13 \"hztxt\" 0.7)" f)
(close f)
(schdim "normal")
(setvar "dimscale" 0.5)
(schdim "DIMN")
(command "exit")
)lsp";

// Worked out from the setup's steps:
// - normal is the drawing's settings with DIMSCALE 1;
// - angl: DIMSCALE 1 and its own settings, DIMBLK "." (the default arrowhead, no block), DIMCLRT
//   the text layer's 5, DIMTXT the height 250;
// - dimn: angl with DIMASZ 1, DIMBLK the tick block, DIMDEC 0, DIMTMOVE 2; dima, dimb and axis:
//   dimn with DIMSE1, DIMSE2 or both on;
// - each copy: its base with DIMSCALE 0.5;
// - dim_font: the font without its quotes, height 0, width 0.7, obliquing 0; it stayed current
//   (schdim leaves it for resfnt); DIMN50 was made current last;
// - _dimx: the shipped tick, one oblique line through the origin in the block's colour (0,
//   BYBLOCK), drawn at the drawing's own size (about 2.8 on paper at 1:100 beside text 3 high),
//   since dimn's DIMASZ 1 inserts it unscaled;
// - DASH from acad.lin, LTSCALE 1000, units 2 with 0 decimal places.
const char* const kExpected = R"({
  "dimstyle_names": ["Standard", "normal", "angl", "dimn", "dima", "dimb", "axis",
                     "ANGL50", "DIMN50", "DIMA50", "DIMB50", "AXIS50"],
  "dimstyles": {
    "normal": {"dimscale": 1.0},
    "angl": {"dimscale": 1.0, "dimadec": 1, "dimalt": 0, "dimasz": 300.0, "dimblk": "", "dimclrt": 5,
             "dimdli": 0.0, "dimexe": 250.0, "dimexo": 300.0, "dimgap": 150.0, "dimsah": 0, "dimse1": 0,
             "dimse2": 0, "dimtad": 1, "dimtih": 0, "dimtix": 1, "dimtofl": 1, "dimtoh": 0, "dimtsz": 0.0,
             "dimtxt": 250.0},
    "dimn": {"dimscale": 1.0, "dimasz": 1.0, "dimblk": "_dimx", "dimdec": 0, "dimtmove": 2, "dimse1": 0,
             "dimse2": 0, "dimtxt": 250.0, "dimclrt": 5, "dimexo": 300.0},
    "dima": {"dimscale": 1.0, "dimblk": "_dimx", "dimse1": 1, "dimse2": 0},
    "dimb": {"dimscale": 1.0, "dimblk": "_dimx", "dimse1": 0, "dimse2": 1},
    "axis": {"dimscale": 1.0, "dimblk": "_dimx", "dimse1": 1, "dimse2": 1},
    "ANGL50": {"dimscale": 0.5, "dimasz": 300.0, "dimblk": "", "dimtxt": 250.0, "dimclrt": 5, "dimtmove": 0},
    "DIMN50": {"dimscale": 0.5, "dimasz": 1.0, "dimblk": "_dimx", "dimdec": 0, "dimtmove": 2, "dimse1": 0,
               "dimse2": 0},
    "DIMA50": {"dimscale": 0.5, "dimblk": "_dimx", "dimse1": 1, "dimse2": 0},
    "DIMB50": {"dimscale": 0.5, "dimblk": "_dimx", "dimse1": 0, "dimse2": 1},
    "AXIS50": {"dimscale": 0.5, "dimblk": "_dimx", "dimse1": 1, "dimse2": 1}
  },
  "styles": {"dim_font": {"font": "hztxt", "width": 0.7, "height": 0.0, "oblique": 0.0}},
  "linetypes": ["ByBlock", "ByLayer", "Continuous", "DASH"],
  "blocks": {"_dimx": [{"type": "LINE", "color": 0, "points": [[-100.0, -100.0, 0.0], [100.0, 100.0, 0.0]]}]},
  "header": {"$TEXTSTYLE": "dim_font", "$DIMSTYLE": "DIMN50", "$LTSCALE": 1000.0, "$LUNITS": 2, "$LUPREC": 0}
})";

TEST(DimensionSetupSaved, EzdxfReadsTheStylesBlockAndLinetypeBack) {
  ASSERT_FALSE(python().empty()) << "no Python that imports ezdxf (install python3-ezdxf)";
  zyn::test::TempDir dir;
  dir.write("setup.lsp", kProgram);
  // The support path begins with the add-on's system folder C:\R\sys (C: is the test's folder);
  // then the scenarios' layerdef.dat and the build's support folder with _dimx.dxf and acad.lin.
  const std::string support = std::string("C:\\R\\sys;") + ZYN_SOURCE_DIR + "/tests/scenarios/dimensions;" +
                              ZYN_SUPPORT_DIR;
  const std::string run = "cd '" + dir.path().string() + "' && '" + ZYN3_PATH + "' --drive C='" +
                          dir.path().string() + "' --support '" + support +
                          "' --save drawing.dxf run setup.lsp > out.txt 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << zyn::test::readFile(dir / "out.txt");
  const std::string expected = dir.write("expected.json", kExpected).string();
  const std::string saved = (dir / "drawing.dxf").string();
  EXPECT_EQ(std::system((python() + " " + checker() + " check " + saved + " " + expected).c_str()), 0);
}

}  // namespace
