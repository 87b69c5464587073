// The picture of the current drawing shows what programs left on the screen: the vectors they
// drew, less the XOR vectors they drew again to erase.
#include <gtest/gtest.h>

#include <string>

#include "api/drawing_files.h"
#include "io/picture.h"
#include "test_support.h"

namespace zyn::io {
namespace {

int countBySource(const Picture& p, const std::string& source) {
  int n = 0;
  for (const Primitive& prim : p.primitives) n += prim.source == source;
  return n;
}

TEST(ScreenPicture, VectorsOnTheScreenAreDrawnOverTheDrawing) {
  test::ModuleHost host;
  host.eval1("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 10.0 0.0)))");
  host.eval1("(grdraw '(0 10) '(10 0) -1)");  // an XOR preview that stays
  host.eval1("(grdraw '(0 5) '(10 5) -1)");   // and one drawn again, which erases it
  host.eval1("(grdraw '(0 5) '(10 5) -1)");
  host.eval1("(grdraw '(5 0) '(5 10) 1)");    // a red vector: drawing is not erasing
  Picture p = zyn::currentPicture(host.host());
  EXPECT_EQ(countBySource(p, "LINE"), 1) << "the drawing's own line";
  EXPECT_EQ(countBySource(p, "XOR"), 2) << "the XOR preview that stays and the red vector";
  bool red = false;
  for (const Primitive& prim : p.primitives) {
    if (prim.source != "XOR" || prim.vertices.size() != 2) continue;
    if (prim.colour == 1 && prim.vertices[0].x == 5 && prim.vertices[1].y == 10) red = true;
  }
  EXPECT_TRUE(red) << "the red vector from (5 0) to (5 10), in colour 1";
}

}  // namespace
}  // namespace zyn::io
