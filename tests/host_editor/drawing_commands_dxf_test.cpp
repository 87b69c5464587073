// The drawing and editing commands' entities saved by zyn3 --save and read back by ezdxf, as
// another CAD program would read them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "test_support.h"

namespace {

std::string python() { return ZYN_EZDXF_PYTHON; }
std::string checker() { return std::string(ZYN_SOURCE_DIR) + "/tests/host_editor/ezdxf_drawing_check.py"; }

const char* const kProgram = R"(
(command "point" '(1 2 3))
(command "rectang" "w" 0.5 '(0 0) '(3 2))
(command "donut" 1 3 '(5 5) "")
(command "ellipse" '(0 0) '(4 0) 1)
(command "text" "j" "c" '(1 1) 2 0 "abc")
(command "-mtext" '(0 10) '(5 0) "a" "b" "")
(command "line" '(0 0) '(1 0) "")
(command "-block" "B1" '(0 0) "l" "")
(command "-insert" "B1" '(10 10) 2 3 30)
(command "circle" '(20 20) 2)
(command "offset" 1 (entlast) '(20 30) "")
(command "pline" '(0 0) '(4 0) "a" '(4 4) "")
(command "explode" "l" "")
(command "-layer" "n" "EMPTYLAYER" "")
(command "circle" '(0 0) 1)
(command "-block" "GONEBLOCK" '(0 0) "l" "")
(command "-purge" "a" "*" "n")
)";

// Worked out from the commands:
// - the rectangle runs from the first corner along X, closed, every segment 0.5 wide;
// - the donut of diameters 1 and 3 is two half circles (bulge 1) of middle radius 1, width 1;
// - the ellipse's centre is the middle of its axis (0,0)-(4,0), the major axis 2 from it, the
//   other half axis 1 (ratio 0.5), whole (0 to 2 pi);
// - the centred text of 3 characters 2 high starts 3 before its alignment point, and its
//   height became textsize, which the MTEXT after it takes;
// - the block B1 took the line, so the line left model space; the insert is at (10,10),
//   scaled 2 and 3, turned 30 degrees;
// - the circle of radius 2 offset 1 toward (20,30), outside: radius 3 beside the first;
// - the exploded polyline is its line and its half circle about (4,2), 270 to 90 degrees;
// - purge All took the empty layer and the block nothing inserts.
const char* const kExpected = R"({
  "entities": [
    {"type": "POINT", "location": [1.0, 2.0, 3.0]},
    {"type": "LWPOLYLINE", "closed": true, "width": 0.5,
     "points": [[0.0, 0.0, 0.0], [3.0, 0.0, 0.0], [3.0, 2.0, 0.0], [0.0, 2.0, 0.0]]},
    {"type": "LWPOLYLINE", "closed": true, "width": 1.0, "points": [[4.0, 5.0, 1.0], [6.0, 5.0, 1.0]]},
    {"type": "ELLIPSE", "center": [2.0, 0.0, 0.0], "major_axis": [2.0, 0.0, 0.0], "ratio": 0.5,
     "params": [0.0, 6.283185307179586]},
    {"type": "TEXT", "text": "abc", "height": 2.0, "halign": 1, "insert": [-2.0, 1.0, 0.0],
     "align_point": [1.0, 1.0, 0.0]},
    {"type": "MTEXT", "text": "a\\Pb", "insert": [0.0, 10.0, 0.0], "width": 5.0, "attachment": 1,
     "char_height": 2.0},
    {"type": "INSERT", "name": "B1", "insert": [10.0, 10.0, 0.0], "scale": [2.0, 3.0], "rotation": 30.0},
    {"type": "CIRCLE", "center": [20.0, 20.0, 0.0], "radius": 2.0},
    {"type": "CIRCLE", "center": [20.0, 20.0, 0.0], "radius": 3.0},
    {"type": "LINE", "points": [[0.0, 0.0, 0.0], [4.0, 0.0, 0.0]]},
    {"type": "ARC", "center": [4.0, 2.0, 0.0], "radius": 2.0, "angles": [270.0, 90.0]}
  ],
  "blocks": {"B1": ["LINE"]},
  "audit": []
})";

TEST(DrawingCommandsSaved, EzdxfReadsTheNewEntitiesBack) {
  ASSERT_FALSE(python().empty()) << "no Python that imports ezdxf (install python3-ezdxf)";
  zyn::test::TempDir dir;
  dir.write("drawing.lsp", kProgram);
  const std::string saved = (dir / "drawing.dxf").string();
  const std::string run = "cd '" + dir.path().string() + "' && '" + ZYN3_PATH +
                          "' --save drawing.dxf run drawing.lsp > out.txt 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << zyn::test::readFile(dir / "out.txt");
  const std::string expected = dir.write("expected.json", kExpected).string();
  EXPECT_EQ(std::system((python() + " " + checker() + " check " + saved + " " + expected).c_str()), 0);
  // What purge took is not in the file at all.
  const std::string text = zyn::test::readFile(saved);
  EXPECT_EQ(text.find("EMPTYLAYER"), std::string::npos);
  EXPECT_EQ(text.find("GONEBLOCK"), std::string::npos);
}

}  // namespace
