// Paper layouts draw model space inside their viewports: through the view's centre, height and
// twist, cut to the viewport's frame, without the layers the viewport freezes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "db/database.h"
#include "io/drawing_picture.h"
#include "io/dxf_file.h"
#include "io/picture_clip.h"
#include "platform/platform_settings.h"

namespace zyn::io {
namespace {

constexpr double kTol = 1e-9;

// Model space: a long line, a small circle, a large circle and a short line on layer HIDDEN.
// Paper space: the layout's own view (id 1), viewport A (no twist, twice model size), viewport B
// (turned a quarter, model size, freezes HIDDEN) and viewport C, which is off.
const char* kDrawing =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n2\n"
    "0\nLAYER\n5\n10\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nLAYER\n5\nA0\n2\nHIDDEN\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n5\n100\n8\n0\n10\n0\n20\n1\n30\n0\n11\n30\n21\n1\n31\n0\n"
    "0\nCIRCLE\n5\n101\n8\n0\n10\n5\n20\n5\n30\n0\n40\n1\n"
    "0\nCIRCLE\n5\n102\n8\n0\n10\n10\n20\n5\n30\n0\n40\n6\n"
    "0\nLINE\n5\n103\n8\nHIDDEN\n10\n0\n20\n3\n30\n0\n11\n1\n21\n3\n31\n0\n"
    "0\nVIEWPORT\n5\n200\n67\n1\n8\n0\n10\n150\n20\n50\n30\n0\n40\n300\n41\n200\n68\n1\n69\n1\n"
    "12\n150\n22\n50\n45\n200\n"
    "0\nVIEWPORT\n5\n201\n67\n1\n8\n0\n10\n100\n20\n50\n30\n0\n40\n40\n41\n20\n68\n2\n69\n2\n"
    "12\n10\n22\n5\n16\n0\n26\n0\n36\n1\n17\n0\n27\n0\n37\n0\n45\n10\n51\n0\n"
    "0\nVIEWPORT\n5\n202\n67\n1\n8\n0\n10\n200\n20\n50\n30\n0\n40\n20\n41\n20\n68\n3\n69\n3\n"
    "12\n0\n22\n0\n16\n0\n26\n0\n36\n1\n17\n0\n27\n0\n37\n0\n45\n20\n51\n90\n331\nA0\n"
    "0\nVIEWPORT\n5\n203\n67\n1\n8\n0\n10\n300\n20\n50\n30\n0\n40\n20\n41\n20\n68\n0\n69\n4\n"
    "12\n0\n22\n0\n45\n20\n"
    "0\nENDSEC\n0\nEOF\n";

bool insideBox(const PathVertex& v, const PictureBox& b) {
  return v.x >= b.minX - kTol && v.x <= b.maxX + kTol && v.y >= b.minY - kTol && v.y <= b.maxY + kTol;
}

// The primitives drawn for the type whose vertices all lie in the box.
std::vector<const Primitive*> drawnIn(const Picture& p, const std::string& source, const PictureBox& box) {
  std::vector<const Primitive*> out;
  for (const Primitive& q : p.primitives) {
    if (q.source != source || q.vertices.empty()) continue;
    bool all = true;
    for (const PathVertex& v : q.vertices) all = all && insideBox(v, box);
    if (all) out.push_back(&q);
  }
  return out;
}

TEST(ViewportPicture, ModelSpaceShowsThroughEachViewportCutToItsFrame) {
  std::istringstream in(kDrawing);
  std::string error;
  auto db = readDxf(in, "GBK", &error);
  ASSERT_TRUE(db) << error;
  platform::PlatformSettings settings;
  FontCache fonts(settings);
  DrawingPictureOptions options;
  options.space = DrawingSpace::Paper;
  const Picture picture = drawingPicture(*db, fonts, options);

  // Frames: A, B and C; the layout's own view (id 1) has none.
  EXPECT_EQ(drawnIn(picture, "VIEWPORT", {-1e9, -1e9, 1e9, 1e9}).size(), 3u);

  // A: paper = (100,50) + 2 * (model - (10,5)); its frame is x 80..120, y 40..60.
  const PictureBox a{80, 40, 120, 60};
  auto linesA = drawnIn(picture, "LINE", a);
  ASSERT_EQ(linesA.size(), 2u);  // the long line, and the one on HIDDEN that A does not freeze
  // (0,1)-(30,1) becomes (80,42)-(140,42), cut at the frame's right edge.
  EXPECT_NEAR(linesA[0]->vertices[0].x, 80, kTol);
  EXPECT_NEAR(linesA[0]->vertices[0].y, 42, kTol);
  EXPECT_NEAR(linesA[0]->vertices[1].x, 120, kTol);
  EXPECT_NEAR(linesA[0]->vertices[1].y, 42, kTol);
  // (0,3)-(1,3) becomes (80,46)-(82,46), inside whole.
  EXPECT_NEAR(linesA[1]->vertices[0].y, 46, kTol);
  EXPECT_NEAR(linesA[1]->vertices[1].x, 82, kTol);
  auto circlesA = drawnIn(picture, "CIRCLE", a);
  // The small circle, whole: centre (90,50), radius 2. The large one, centre (100,50) radius
  // 12, passes above and below the frame (y 38..62): its left and right arcs stay, as paths.
  ASSERT_EQ(circlesA.size(), 3u);
  EXPECT_EQ(circlesA[0]->kind, PrimitiveKind::Circle);
  EXPECT_NEAR(circlesA[0]->vertices[0].x, 90, kTol);
  EXPECT_NEAR(circlesA[0]->vertices[0].y, 50, kTol);
  EXPECT_NEAR(circlesA[0]->radius, 2, kTol);
  for (int i : {1, 2}) {
    EXPECT_EQ(circlesA[i]->kind, PrimitiveKind::Path);
    EXPECT_FALSE(circlesA[i]->closed);
    // Each arc ends on the frame's top or bottom edge, 12 from the centre.
    for (const PathVertex* end : {&circlesA[i]->vertices.front(), &circlesA[i]->vertices.back()}) {
      EXPECT_TRUE(std::fabs(end->y - 40) < kTol || std::fabs(end->y - 60) < kTol) << end->y;
      // (on the 5 degree chords the arc is followed along, at most their sagitta inside it)
      EXPECT_NEAR(std::hypot(end->x - 100, end->y - 50), 12, 12 * (1 - std::cos(std::numbers::pi / 72)));
    }
  }

  // B: turned 90 degrees counter-clockwise about the target, model size, centred on (200,50);
  // its frame is x 190..210, y 40..60. (x,y) goes to (200 - y, 50 + x).
  const PictureBox b{190, 40, 210, 60};
  auto linesB = drawnIn(picture, "LINE", b);
  ASSERT_EQ(linesB.size(), 1u);  // HIDDEN is frozen in B
  // (0,1)-(30,1) becomes (199,50)-(199,80), cut at the top edge.
  EXPECT_NEAR(linesB[0]->vertices[0].x, 199, kTol);
  EXPECT_NEAR(linesB[0]->vertices[0].y, 50, kTol);
  EXPECT_NEAR(linesB[0]->vertices[1].x, 199, kTol);
  EXPECT_NEAR(linesB[0]->vertices[1].y, 60, kTol);
  auto circlesB = drawnIn(picture, "CIRCLE", b);
  ASSERT_FALSE(circlesB.empty());
  EXPECT_EQ(circlesB[0]->kind, PrimitiveKind::Circle);  // (5,5) r 1 -> (195,55) r 1
  EXPECT_NEAR(circlesB[0]->vertices[0].x, 195, kTol);
  EXPECT_NEAR(circlesB[0]->vertices[0].y, 55, kTol);
  EXPECT_NEAR(circlesB[0]->radius, 1, kTol);

  // C is off: its frame, nothing inside (x 290..310).
  EXPECT_TRUE(drawnIn(picture, "LINE", {290, 40, 310, 60}).empty());
  EXPECT_TRUE(drawnIn(picture, "CIRCLE", {290, 40, 310, 60}).empty());

  // Nothing of model space lies outside the frames of A and B.
  for (const Primitive& p : picture.primitives) {
    if (p.source == "VIEWPORT") continue;
    for (const PathVertex& v : p.vertices) EXPECT_TRUE(insideBox(v, a) || insideBox(v, b)) << p.source << " " << v.x << "," << v.y;
  }
}

TEST(PictureClip, PiecesInsideTheBoxStay) {
  const PictureBox box{0, 0, 10, 10};
  auto path = [](std::vector<PathVertex> v, bool closed = false) {
    Primitive p;
    p.vertices = std::move(v);
    p.closed = closed;
    return p;
  };
  struct Case {
    const char* what;
    Primitive p;
    std::vector<std::vector<PathVertex>> want;  // the paths that come out
  } cases[] = {
      {"inside whole", path({{1, 1, 0}, {9, 9, 0}}), {{{1, 1, 0}, {9, 9, 0}}}},
      {"outside whole", path({{11, 1, 0}, {19, 9, 0}}), {}},
      // Leaves at x 10 and comes back at x 10: two runs.
      {"out and back in", path({{5, 5, 0}, {15, 5, 0}, {15, 7, 0}, {5, 7, 0}}), {{{5, 5, 0}, {10, 5, 0}}, {{10, 7, 0}, {5, 7, 0}}}},
      // A closed square from (5,5) to (15,15) keeps the corner at (5,5): its last run, from (5,10)
      // down to (5,5), goes on into its first, along to (10,5).
      {"closed, from inside", path({{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}}, true),
       {{{5, 10, 0}, {5, 5, 0}, {10, 5, 0}}}},
  };
  for (const Case& c : cases) {
    std::vector<Primitive> out;
    clipToBox(c.p, box, out);
    ASSERT_EQ(out.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i].vertices.size(), c.want[i].size()) << c.what;
      for (size_t k = 0; k < out[i].vertices.size(); ++k) {
        EXPECT_NEAR(out[i].vertices[k].x, c.want[i][k].x, kTol) << c.what << " " << i << " " << k;
        EXPECT_NEAR(out[i].vertices[k].y, c.want[i][k].y, kTol) << c.what << " " << i << " " << k;
      }
    }
  }
  // A fill over the corner: the square (5,5)-(15,15) cut to (5,5)-(10,10).
  Primitive fill = path({{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}});
  fill.kind = PrimitiveKind::Fill;
  std::vector<Primitive> out;
  clipToBox(fill, box, out);
  ASSERT_EQ(out.size(), 1u);
  auto cut = primitiveExtents(out);
  ASSERT_TRUE(cut);
  EXPECT_NEAR(cut->minX, 5, kTol);
  EXPECT_NEAR(cut->minY, 5, kTol);
  EXPECT_NEAR(cut->maxX, 10, kTol);
  EXPECT_NEAR(cut->maxY, 10, kTol);
  // A dot and a text stay when they start inside.
  Primitive dot = path({{3, 3, 0}});
  dot.kind = PrimitiveKind::Dot;
  Primitive far = dot;
  far.vertices[0].x = 30;
  out.clear();
  clipToBox(dot, box, out);
  clipToBox(far, box, out);
  EXPECT_EQ(out.size(), 1u);
}

}  // namespace
}  // namespace zyn::io
