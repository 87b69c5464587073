// Commands sent from LISP build and change a drawing; ezdxf reads the saved file back as a
// separate CAD program would.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor_test_support.h"
#include "editor/editor.h"
#include "api/drawing_files.h"

namespace zyn::editor {
namespace {

std::string python() { return ZYN_EZDXF_PYTHON; }
std::string checker() { return std::string(ZYN_SOURCE_DIR) + "/tests/host_editor/ezdxf_drawing_check.py"; }

// Each command of the drawing, as the add-on's programs send them.
const char* const kDrawing[] = {
    // Layer: make and colour, new, colour, freeze, off, set.
    "(command \"layer\" \"m\" \"WALL\" \"c\" 1 \"\" \"n\" \"DOOR,WIN,TMP\" \"c\" \"3\" \"DOOR\" \"f\" \"WIN\" "
    "\"off\" \"DOOR\" \"s\" \"WALL\" \"\")",
    "(command \"layer\" \"f\" \"TMP\" \"t\" \"TMP\" \"lo\" \"TMP\" \"\")",
    // A linetype from the support path's file, given to a layer.
    "(command \"linetype\" \"l\" \"dash\" \"acad\" \"\")",
    "(command \"layer\" \"l\" \"dash\" \"WALL\" \"\")",
    // A polyline and a line fed point by point across calls.
    "(command \"pline\" '(0 0))", "(command '(10 0))", "(command \"a\" '(10 10))", "(command \"\")",
    "(command \"line\" '(0 0))", "(command '(5 5))", "(command '(5 0) \"\")",
    "(command \"circle\" '(20 20) 5)",
    "(command \"circle\" '(50 50) 1)",
    "(command \"arc\" '(30 0) '(35 5) '(40 0))",
    "(command \"solid\" '(0 20) '(4 20) '(0 24) '(4 24) \"\")",
    // chprop and erase on sets built with ssadd.
    "(command \"chprop\" (ssadd (entlast)) \"\" \"c\" 5 \"la\" \"DOOR\" \"\")",
    "(setq gone (ssadd))",
    "(progn (setq e (entnext)) (while e (if (equal (cdr (assoc 40 (entget e))) 1.0) (ssadd e gone)) (setq e (entnext e))))",
    "(command \"erase\" gone \"\")",
    "(command \"style\" \"dim_font\" \"txt,hztxt\" 0.0 0.8 0.0 \"\" \"\" \"\")",
    "(command \"units\" 2 0 1 0 0 \"n\" \"\")",
    "(command \"ltscale\" 1000.0)",
    // Dimensioning mode: variables, sav, res, exit.
    "(command \"dim\" \"dimscale\" 1.0 \"dimtxt\" 300.0 \"dimasz\" 300.0 \"dimclrt\" 3 \"dimtad\" 1 \"sav\" \"angl\")",
    "(command \"dimse1\" 1 \"sav\" \"dima\" \"res\" \"angl\" \"exit\")",
};

// What the drawing holds, worked out from the commands above.
const char* const kExpected = R"({
  "header": {"$LTSCALE": 1000.0, "$LUNITS": 2, "$LUPREC": 0, "$AUNITS": 0, "$ANGDIR": 0,
             "$CLAYER": "WALL", "$TEXTSTYLE": "dim_font", "$DIMSTYLE": "angl"},
  "layers": {
    "WALL": {"color": 1, "linetype": "DASH", "frozen": false},
    "DOOR": {"color": -3, "frozen": false},
    "WIN": {"color": 7, "frozen": true},
    "TMP": {"frozen": false, "locked": true}
  },
  "linetypes": {"DASH": {"description": "Dash __ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __"}},
  "styles": {"dim_font": {"font": "txt", "bigfont": "hztxt", "width": 0.8}},
  "dimstyles": {
    "angl": {"dimscale": 1.0, "dimtxt": 300.0, "dimasz": 300.0, "dimse1": 0, "dimclrt": 3, "dimtad": 1},
    "dima": {"dimtxt": 300.0, "dimse1": 1}
  },
  "entities": [
    {"type": "LWPOLYLINE", "layer": "WALL", "points": [[0.0, 0.0, 0.0], [10.0, 0.0, 1.0], [10.0, 10.0, 0.0]]},
    {"type": "LINE", "layer": "WALL", "points": [[0.0, 0.0, 0.0], [5.0, 5.0, 0.0]]},
    {"type": "LINE", "layer": "WALL", "points": [[5.0, 5.0, 0.0], [5.0, 0.0, 0.0]]},
    {"type": "CIRCLE", "layer": "WALL", "center": [20.0, 20.0, 0.0], "radius": 5.0},
    {"type": "ARC", "layer": "WALL", "center": [35.0, 0.0, 0.0], "radius": 5.0, "angles": [0.0, 180.0]},
    {"type": "SOLID", "layer": "DOOR", "color": 5,
     "points": [[0.0, 20.0, 0.0], [4.0, 20.0, 0.0], [0.0, 24.0, 0.0], [4.0, 24.0, 0.0]]}
  ],
  "audit": []
})";

TEST(DrawingThroughCommands, EzdxfReadsBackWhatTheCommandsMade) {
  ASSERT_FALSE(python().empty()) << "no Python that imports ezdxf (install python3-ezdxf)";
  test::EditorHost h;
  for (const char* expression : kDrawing) {
    EvalResult r = h->eval(expression);
    ASSERT_TRUE(r.ok) << expression << ": " << r.error;
  }
  EXPECT_FALSE(h.host().editor().commands().active());
  zyn::test::TempDir dir;
  const std::string saved = (dir / "drawing.dxf").string();
  std::string error;
  ASSERT_TRUE(saveDxf(h.host(), saved, &error)) << error;
  const std::string expected = dir.write("expected.json", kExpected).string();
  // The pline's arc is a half circle (bulge 1); the arc through (35,5) runs from 0 to 180
  // degrees about (35,0); the solid was recoloured and moved to DOOR; the circle of radius 1
  // was erased; DOOR is off (negative colour); TMP was frozen, thawed and locked.
  EXPECT_EQ(std::system((python() + " " + checker() + " check " + saved + " " + expected).c_str()), 0);
}

}  // namespace
}  // namespace zyn::editor
