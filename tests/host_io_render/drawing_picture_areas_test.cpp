// Hatches, smooth curves and the other entity types of plans, as primitives worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "db/database.h"
#include "db/entity_data.h"
#include "file_builders.h"
#include "io/drawing_picture.h"
#include "io/hatch_pattern.h"
#include "io/picture_writer.h"
#include "platform/utf8.h"
#include "test_support.h"

namespace zyn::io {
namespace {

using db::Point3;
constexpr double kTol = 1e-9;
const double kRootHalf = std::sqrt(0.5);

db::Group str(int code, const wchar_t* s) { return {code, std::wstring(s)}; }

std::string supportFile(const std::string& name) {
  std::ifstream in(std::string(ZYN_SOURCE_DIR) + "/support/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void expectPoint(const PathVertex& v, double x, double y, double tol = kTol) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
}

class DrawingPictureAreas : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bar font of drawing_picture_test.cpp: 'I' a bar one height up advancing one height;
    // every other character '?', which only advances one height.
    auto font = test::shapesFont(10, {{'I', {1, 8, 0, 10, 2, 8, 10, uint8_t(-10)}}, {'?', {2, 8, 10, 0}}});
    dir_.write("bar.shx", test::asString(font));
    HostOptions options = test::quietOptions();
    options.support = {dir_.path().string()};
    host_ = std::make_unique<Host>(options);
    fonts_ = std::make_unique<FontCache>(host_->platformSettings());
    options_.patternText = supportFile("acad.pat");
    fresh();
  }
  // A new drawing with the bar font's style.
  void fresh() {
    db_ = std::make_unique<db::Database>();
    make({str(0, L"STYLE"), str(2, L"BAR"), {70, 0}, str(3, L"bar")});
  }
  db::EntityResult make(db::Groups groups) {
    auto r = db::entmake(*db_, groups);
    EXPECT_TRUE(r.ok()) << toUtf8(r.message);
    return r;
  }
  // An entity of a type kept as its group list, put straight into model space.
  db::Object* addRaw(const wchar_t* type, db::Groups body) {
    db::Object* o = db_->create(type, db_->modelSpace());
    o->setEntity(true);
    o->setRaw(true);
    o->body() = std::move(body);
    db_->appendEntity(db_->modelSpace(), *o);
    return o;
  }
  Picture picture() { return drawingPicture(*db_, *fonts_, options_); }

  test::TempDir dir_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<FontCache> fonts_;
  DrawingPictureOptions options_;
};

// A hatch of polyline paths (flags 1 external, 0 an island), in the group order of a file.
db::Groups hatchGroups(const wchar_t* pattern, bool solid, int islandStyle,
                       const std::vector<std::pair<int, std::vector<Point3>>>& paths, double scale = 1) {
  db::Groups g = {str(8, L"0"), {10, Point3{}}, {210, Point3{0, 0, 1}}, str(2, pattern), {70, solid ? 1 : 0},
                  {71, 0}, {91, static_cast<int>(paths.size())}};
  for (const auto& [flags, points] : paths) {
    g.push_back({92, flags | 2});
    g.push_back({72, 0});
    g.push_back({73, 1});
    g.push_back({93, static_cast<int>(points.size())});
    for (const Point3& p : points) g.push_back({10, p, true});
    g.push_back({97, 0});
  }
  g.push_back({75, islandStyle});
  g.push_back({76, 1});
  if (!solid) {
    g.push_back({52, 0.0});
    g.push_back({41, scale});
  }
  return g;
}

const std::vector<Point3> kSquare10 = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
const std::vector<Point3> kSquare3to7 = {{3, 3, 0}, {7, 3, 0}, {7, 7, 0}, {3, 7, 0}};

TEST(HatchPatternFile, DefinitionsAndTheLinesThatAreNone) {
  std::vector<std::string> problems;
  auto patterns = parsePatternFile("; a comment\n*a, the first\n0, 0,0, 0,1\nnot, numbers, at, all, here\n"
                                   "*B\n90, 1,2, 3,4, 5,-6,0 ; dash, gap, dot\n",
                                   problems);
  ASSERT_EQ(patterns.size(), 2u);
  ASSERT_EQ(patterns.at("A").lines.size(), 1u);  // names are upper case
  const PatternLine& b = patterns.at("B").lines.at(0);
  EXPECT_NEAR(b.angle, std::numbers::pi / 2, kTol);  // degrees in the file
  EXPECT_EQ(b.x, 1);
  EXPECT_EQ(b.y, 2);
  EXPECT_EQ(b.shift, 3);
  EXPECT_EQ(b.spacing, 4);
  EXPECT_EQ(b.dashes, (std::vector<double>{5, -6, 0}));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("line 4"), std::string::npos);

  // The host's own file: every pattern it promises, each read without a problem.
  problems.clear();
  auto ours = parsePatternFile(supportFile("acad.pat"), problems);
  EXPECT_TRUE(problems.empty()) << problems[0];
  for (const char* name : {"ANSI31", "ANSI32", "ANSI37", "AR-CONC", "BRICK", "NET", "DOTS", "LINE", "CROSS", "SOLID"})
    EXPECT_EQ(ours.count(name), 1u) << name;
  EXPECT_TRUE(ours.at("SOLID").lines.empty());
  ASSERT_EQ(ours.at("ANSI31").lines.size(), 1u);
  EXPECT_NEAR(ours.at("ANSI31").lines[0].spacing, 3.175, kTol);
}

TEST_F(DrawingPictureAreas, Ansi31InASquareIsLinesAt45DegreesAFixedSpacingApart) {
  addRaw(L"HATCH", hatchGroups(L"ANSI31", false, 0, {{1, kSquare10}}));
  Picture p = picture();
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  // Line k is y - x = k * 3.175 / cos 45 = k * 4.490128; across the square k runs -2 .. 2.
  const double step = 3.175 / kRootHalf;
  ASSERT_EQ(p.primitives.size(), 5u);
  struct Expected {
    double x0, y0, x1, y1;
  } expected[] = {{2 * step, 0, 10, 10 - 2 * step},
                  {step, 0, 10, 10 - step},
                  {0, 0, 10, 10},
                  {0, step, 10 - step, 10},
                  {0, 2 * step, 10 - 2 * step, 10}};
  for (size_t i = 0; i < 5; ++i) {
    const Primitive& line = p.primitives[i];
    EXPECT_EQ(line.source, "HATCH");
    ASSERT_EQ(line.vertices.size(), 2u);
    expectPoint(line.vertices[0], expected[i].x0, expected[i].y0, 1e-6);
    expectPoint(line.vertices[1], expected[i].x1, expected[i].y1, 1e-6);
  }
}

TEST_F(DrawingPictureAreas, IslandsAreLeftOpenUnlessTheStyleIgnoresThem) {
  struct Case {
    const char* what;
    int style;
    size_t segments;
  } cases[] = {
      // The diagonal y = x crosses the island from (3,3) to (7,7) and is cut in two; the lines
      // k = +-1 (y = x +- 4.49) pass beside the island.
      {"normal: the island is open", 0, 6},
      {"outer: the island right inside the outer path is open", 1, 6},
      {"ignore: only the outermost path counts", 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    addRaw(L"HATCH", hatchGroups(L"ANSI31", false, c.style, {{1, kSquare10}, {0, kSquare3to7}}));
    Picture p = picture();
    ASSERT_EQ(p.primitives.size(), c.segments);
    if (c.style != 2) {
      expectPoint(p.primitives[2].vertices[0], 0, 0, 1e-6);
      expectPoint(p.primitives[2].vertices[1], 3, 3, 1e-6);
      expectPoint(p.primitives[3].vertices[0], 7, 7, 1e-6);
      expectPoint(p.primitives[3].vertices[1], 10, 10, 1e-6);
    }
  }
}

TEST_F(DrawingPictureAreas, SolidHatchIsOneEvenOddFillOfEveryPath) {
  addRaw(L"HATCH", hatchGroups(L"SOLID", true, 0, {{1, kSquare10}, {0, kSquare3to7}}));
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 1u);
  const Primitive& fill = p.primitives[0];
  EXPECT_EQ(fill.kind, PrimitiveKind::Fill);
  ASSERT_EQ(fill.vertices.size(), 8u);
  EXPECT_EQ(fill.rings, (std::vector<size_t>{4}));  // the island's ring starts at vertex 4
  expectPoint(fill.vertices[4], 3, 3);
}

TEST_F(DrawingPictureAreas, DashedFamiliesTheHatchHoldsItself) {
  // Lines along x, the next one 2 up and 1 along (a vector of the hatch's system), dashes of
  // 3 with gaps of 1, in the rectangle (0,-1)-(10,3): lines y = 0 and y = 2.
  db::Groups g = hatchGroups(L"OWN", false, 0, {{1, {{0, -1, 0}, {10, -1, 0}, {10, 3, 0}, {0, 3, 0}}}});
  for (db::Group x : db::Groups{{78, 1}, {53, 0.0}, {43, 0.0}, {44, 0.0}, {45, 1.0}, {46, 2.0}, {79, 2}, {49, 3.0},
                                {49, -1.0}})
    g.push_back(x);
  addRaw(L"HATCH", g);
  Picture p = picture();
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  // y = 0: dashes from 0 -- [0,3] [4,7] [8,10]; y = 2: from 1 -- [1,4] [5,8] [9,10] (the dash
  // [-3,0] only touches the boundary and is no piece).
  const double expected[][3] = {{0, 0, 3}, {0, 4, 7}, {0, 8, 10}, {2, 1, 4}, {2, 5, 8}, {2, 9, 10}};
  ASSERT_EQ(p.primitives.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_EQ(p.primitives[i].vertices.size(), 2u);
    expectPoint(p.primitives[i].vertices[0], expected[i][1], expected[i][0]);
    expectPoint(p.primitives[i].vertices[1], expected[i][2], expected[i][0]);
  }
}

TEST_F(DrawingPictureAreas, PatternsThatCannotBeDrawnLeaveTheOutline) {
  struct Case {
    const wchar_t* pattern;
    double scale;
    const char* problem;
  } cases[] = {
      {L"ANSI31", 1e-6, "too fine"},  // about six million lines in the square
      {L"NOSUCH", 1, "not in the pattern file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.pattern));
    fresh();
    addRaw(L"HATCH", hatchGroups(c.pattern, false, 0, {{1, kSquare10}}, c.scale));
    Picture p = picture();
    ASSERT_EQ(p.primitives.size(), 1u);
    EXPECT_TRUE(p.primitives[0].closed);
    EXPECT_EQ(p.primitives[0].vertices.size(), 4u);
    ASSERT_EQ(p.problems.size(), 1u);
    EXPECT_NE(p.problems[0].find(c.problem), std::string::npos) << p.problems[0];
  }
}

TEST_F(DrawingPictureAreas, EllipsesAndTheirArcs) {
  // Full: centre (0,0), major (10,0), minor half of it; every vertex on x^2/100 + y^2/25 = 1.
  addRaw(L"ELLIPSE", {str(8, L"0"), {10, Point3{0, 0, 0}}, {11, Point3{10, 0, 0}}, {210, Point3{0, 0, 1}},
                      {40, 0.5}, {41, 0.0}, {42, 2 * std::numbers::pi}});
  // Half: major (0,8) so the minor axis points to -x (z cross major); parameters 0 .. pi run
  // from (0,8) through (-4,0) to (0,-8).
  addRaw(L"ELLIPSE", {str(8, L"0"), {10, Point3{0, 0, 0}}, {11, Point3{0, 8, 0}}, {210, Point3{0, 0, 1}}, {40, 0.5},
                      {41, 0.0}, {42, std::numbers::pi}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 2u);
  const Primitive& full = p.primitives[0];
  EXPECT_TRUE(full.closed);
  ASSERT_GE(full.vertices.size(), 64u);
  for (const PathVertex& v : full.vertices) EXPECT_NEAR(v.x * v.x / 100 + v.y * v.y / 25, 1, 1e-9);
  expectPoint(full.vertices[0], 10, 0);
  const Primitive& half = p.primitives[1];
  EXPECT_FALSE(half.closed);
  expectPoint(half.vertices.front(), 0, 8);
  expectPoint(half.vertices.back(), 0, -8);
  expectPoint(half.vertices[half.vertices.size() / 2], -4, 0);
  for (const PathVertex& v : half.vertices) EXPECT_LE(v.x, 1e-9);
}

TEST_F(DrawingPictureAreas, SplinesFromKnotsAndWeightsOrThroughFitPoints) {
  // Degree 2 over knots 0 0 0 1 1 1: a quadratic Bezier curve of (0,0) (1,2) (2,0). At u = 1/2
  // the basis is 1/4 1/2 1/4: (1, 1); with the middle weight 2 the point is
  // (1/2 * 2 * (1,2) + 1/4 * (2,0)) / (1/4 + 1 + 1/4) = (1, 4/3).
  auto spline = [&](std::vector<double> weights) {
    db::Groups g = {str(8, L"0"), {70, weights.empty() ? 8 : 12}, {71, 2}, {72, 6}, {73, 3}, {74, 0}};
    for (double k : {0, 0, 0, 1, 1, 1}) g.push_back({40, k});
    for (double w : weights) g.push_back({41, w});
    for (Point3 c : {Point3{0, 0, 0}, Point3{1, 2, 0}, Point3{2, 0, 0}}) g.push_back({10, c});
    addRaw(L"SPLINE", g);
  };
  spline({});
  spline({1, 2, 1});
  // Only fit points: the curve goes through each.
  addRaw(L"SPLINE", {str(8, L"0"), {70, 8}, {71, 3}, {72, 0}, {73, 0}, {74, 3}, {11, Point3{0, 0, 0}},
                     {11, Point3{10, 10, 0}}, {11, Point3{20, 0, 0}}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const auto& v = p.primitives[i].vertices;
    ASSERT_EQ(v.size(), 17u);  // 16 points over the one span, and its end
    expectPoint(v.front(), 0, 0);
    expectPoint(v.back(), 2, 0, 1e-9);
    expectPoint(v[8], 1, i == 0 ? 1.0 : 4.0 / 3.0);
  }
  const auto& fit = p.primitives[2].vertices;
  ASSERT_EQ(fit.size(), 33u);
  expectPoint(fit[0], 0, 0);
  expectPoint(fit[16], 10, 10);
  expectPoint(fit[32], 20, 0);
}

TEST_F(DrawingPictureAreas, CirclesAndArcsTooLargeToDrawAreLeftOutAndNamed) {
  make({str(0, L"CIRCLE"), {10, Point3{0, 0, 0}}, {40, 1e308}});
  make({str(0, L"ARC"), {10, Point3{0, 0, 0}}, {40, 1e300}, {50, 0.0}, {51, 1.0}});
  make({str(0, L"CIRCLE"), {10, Point3{1e200, 0, 0}}, {40, 1.0}});
  make({str(0, L"LINE"), {10, Point3{0, 0, 0}}, {11, Point3{1, 1, 0}}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 1u);
  EXPECT_EQ(p.primitives[0].source, "LINE");
  ASSERT_EQ(p.problems.size(), 2u);  // once a type
  EXPECT_NE(p.problems[0].find("CIRCLE too large to draw"), std::string::npos) << p.problems[0];
  EXPECT_NE(p.problems[1].find("ARC too large to draw"), std::string::npos) << p.problems[1];
  // The picture of what is left is drawn at once.
  std::string png;
  EXPECT_TRUE(encodePicture(p, PictureFormat::Png, png, nullptr, {}));
}

TEST_F(DrawingPictureAreas, LeadersFacesAndMeshes) {
  // A leader with its arrowhead: 2.5 long (the first segment, 10, is longer than 7.5), a sixth
  // of that to each side.
  addRaw(L"LEADER", {str(8, L"0"), {71, 1}, {76, 3}, {10, Point3{0, 0, 0}}, {10, Point3{10, 0, 0}},
                     {10, Point3{10, 5, 0}}});
  // A face whose second edge (bit 2) is invisible: three edges.
  addRaw(L"3DFACE", {str(8, L"0"), {10, Point3{20, 0, 0}}, {11, Point3{21, 0, 0}}, {12, Point3{21, 1, 0}},
                     {13, Point3{20, 1, 0}}, {70, 2}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 5u);
  EXPECT_EQ(p.primitives[0].vertices.size(), 3u);
  const Primitive& arrow = p.primitives[1];
  EXPECT_EQ(arrow.kind, PrimitiveKind::Fill);
  ASSERT_EQ(arrow.vertices.size(), 3u);
  expectPoint(arrow.vertices[0], 0, 0);
  expectPoint(arrow.vertices[1], 2.5, 2.5 / 6);
  expectPoint(arrow.vertices[2], 2.5, -2.5 / 6);
  expectPoint(p.primitives[2].vertices[0], 20, 0);
  expectPoint(p.primitives[3].vertices[0], 21, 1);  // the edge from corner 2 is left out
  expectPoint(p.primitives[4].vertices[0], 20, 1);
}

TEST_F(DrawingPictureAreas, PolygonAndPolyfaceMeshes) {
  // A 2 x 3 polygon mesh: two rows of three vertices, three columns of two.
  make({str(0, L"POLYLINE"), {66, 1}, {70, 16}, {71, 2}, {72, 3}, {10, Point3{}}});
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) make({str(0, L"VERTEX"), {10, Point3{double(j), double(i), 0}}, {70, 64}});
  make({str(0, L"SEQEND")});
  // A polyface of four positions and one face 1 2 3 -4: the edge from the fourth is hidden.
  make({str(0, L"POLYLINE"), {66, 1}, {70, 64}, {71, 4}, {72, 1}, {10, Point3{}}});
  for (Point3 q : {Point3{10, 0, 0}, Point3{11, 0, 0}, Point3{11, 1, 0}, Point3{10, 1, 0}})
    make({str(0, L"VERTEX"), {10, q}, {70, 192}});
  make({str(0, L"VERTEX"), {10, Point3{}}, {70, 128}, {71, 1}, {72, 2}, {73, 3}, {74, -4}});
  make({str(0, L"SEQEND")});
  Picture p = picture();
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  ASSERT_EQ(p.primitives.size(), 8u);
  EXPECT_EQ(p.primitives[0].vertices.size(), 3u);  // row 0
  expectPoint(p.primitives[1].vertices[2], 2, 1);  // row 1 ends at (2, 1)
  EXPECT_EQ(p.primitives[2].vertices.size(), 2u);  // column 0
  expectPoint(p.primitives[4].vertices[1], 2, 1);  // column 2
  expectPoint(p.primitives[5].vertices[0], 10, 0);
  expectPoint(p.primitives[7].vertices[0], 11, 1);
  expectPoint(p.primitives[7].vertices[1], 10, 1);
}

TEST_F(DrawingPictureAreas, RaysAndConstructionLinesCrossTheAreaOfTheRest) {
  make({str(0, L"LINE"), {10, Point3{0, 0, 0}}, {11, Point3{10, 10, 0}}});
  addRaw(L"XLINE", {str(8, L"0"), {10, Point3{5, 5, 0}}, {11, Point3{1, 0, 0}}});
  addRaw(L"RAY", {str(8, L"0"), {10, Point3{5, 5, 0}}, {11, Point3{0, 1, 0}}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 3u);
  expectPoint(p.primitives[1].vertices[0], 0, 5);
  expectPoint(p.primitives[1].vertices[1], 10, 5);
  expectPoint(p.primitives[2].vertices[0], 5, 5);  // a ray only forwards
  expectPoint(p.primitives[2].vertices[1], 5, 10);
}

TEST_F(DrawingPictureAreas, WipeoutsCoverWithThePageAndImagesShowTheirFrames) {
  // A wipeout without a clip boundary: its whole frame, 10 pixels of (1,0) by 5 of (0,1).
  addRaw(L"WIPEOUT", {str(8, L"0"), {10, Point3{0, 0, 0}}, {11, Point3{1, 0, 0}}, {12, Point3{0, 1, 0}},
                      {13, Point3{10, 5, 0}}});
  // Clipped by a rectangle of pixel corners (-0.5,-0.5) and (1.5,1.5) of a 2 x 2 image of
  // pixels 3 wide from (20,0): the clip's y runs down from the top.
  addRaw(L"WIPEOUT", {str(8, L"0"), {10, Point3{20, 0, 0}}, {11, Point3{3, 0, 0}}, {12, Point3{0, 3, 0}},
                      {13, Point3{2, 2, 0}}, {71, 1}, {91, 2}, {14, Point3{-0.5, -0.5, 0}},
                      {14, Point3{1.5, 1.5, 0}}});
  addRaw(L"IMAGE", {str(8, L"0"), {10, Point3{0, 10, 0}}, {11, Point3{0.5, 0, 0}}, {12, Point3{0, 0.5, 0}},
                    {13, Point3{8, 4, 0}}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 3u);
  const Primitive& cover = p.primitives[0];
  EXPECT_EQ(cover.kind, PrimitiveKind::Fill);
  EXPECT_EQ(cover.colour, kPageColour);
  ASSERT_EQ(cover.vertices.size(), 4u);
  expectPoint(cover.vertices[2], 10, 5);
  const Primitive& clipped = p.primitives[1];
  ASSERT_EQ(clipped.vertices.size(), 4u);
  // The image covers (20,0)-(26,6); pixel (0,0) is its top left, centred at (21.5, 4.5), so
  // the clip corner (-0.5,-0.5) is (20, 6) and (1.5, 1.5) is the bottom right (26, 0).
  expectPoint(clipped.vertices[0], 20, 6);
  expectPoint(clipped.vertices[2], 26, 0);
  const Primitive& frame = p.primitives[2];
  EXPECT_TRUE(frame.closed);
  ASSERT_EQ(frame.vertices.size(), 4u);
  expectPoint(frame.vertices[2], 4, 12);
}

TEST_F(DrawingPictureAreas, MultilineTextWrapsToItsWidthAndFlowsIntoColumns) {
  // In the bar font every character advances one height and only 'I' draws. Height 2, width
  // 10 (5 characters): "II II" fits, "II II II" does not, so the last word takes a line.
  addRaw(L"MTEXT", {str(8, L"0"), {10, Point3{0, 10, 0}}, {40, 2.0}, {41, 10.0}, {71, 1}, str(1, L"II II II"),
                    str(7, L"BAR")});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 6u);
  const double first = 8, second = 8 - 2 * 5.0 / 3.0;  // capitals touch the top; lines 5/3 apart
  const double expected[][2] = {{0, first}, {2, first}, {6, first}, {8, first}, {0, second}, {2, second}};
  for (size_t i = 0; i < 6; ++i) expectPoint(p.primitives[i].vertices.at(0), expected[i][0], expected[i][1]);

  struct Case {
    const char* what;
    const wchar_t* text;
    double columnHeight;
  } cases[] = {
      {"a column break", L"I\\NII", 0},
      // A column 2 high holds one line of height 2; the second paragraph flows on.
      {"a full column", L"I\\PII", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    addRaw(L"MTEXT", {str(8, L"0"), {10, Point3{0, 10, 0}}, {40, 2.0}, {41, 10.0}, {46, c.columnHeight}, {71, 1},
                      {1, std::wstring(c.text)}, str(7, L"BAR"), str(101, L"Embedded Object"), {70, 1},
                      {71, 1}, {72, 2}, {44, 10.0}, {45, 2.0}});
    Picture q = picture();
    // The second column starts a column width and a gutter (12) to the right, at the top.
    ASSERT_EQ(q.primitives.size(), 3u);
    expectPoint(q.primitives[0].vertices.at(0), 0, first);
    expectPoint(q.primitives[1].vertices.at(0), 12, first);
    expectPoint(q.primitives[2].vertices.at(0), 14, first);
  }
}

TEST_F(DrawingPictureAreas, TextsInASystemFontKeepTheirSlantTurnAndMirroring) {
  const double fifteen = std::numbers::pi / 12;
  struct Case {
    const char* what;
    double rotation, oblique;
    int generation;  // 2 backwards, 4 upside down
    double expectedRotation, expectedSlant, expectedWidthFactor;
    bool upsideDown;
  } cases[] = {
      // Leaning as the SHX strokes of the same text lean: the slant comes before the width
      // factor, which stretches the lean along the baseline too.
      {"leaning 15 degrees, turned a quarter", std::numbers::pi / 2, fifteen, 0, std::numbers::pi / 2,
       1.5 * std::tan(fifteen), 1.5, false},
      // Upside down: the up axis points below the baseline.
      {"upside down", 0, 0, 4, 0, 0, 1.5, true},
      // Backwards: the baseline runs to -x, and seen along it the text is upside down.
      {"backwards", 0, 0, 2, std::numbers::pi, 0, 1.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    make({str(0, L"STYLE"), str(2, L"GONE"), {70, 0}, str(3, L"gone.shx")});
    make({str(0, L"TEXT"), {10, Point3{1, 2, 0}}, {40, 2.0}, {41, 1.5}, str(1, L"ab"), {50, c.rotation},
          {51, c.oblique}, {71, c.generation}, str(7, L"GONE")});
    Picture p = picture();
    ASSERT_EQ(p.primitives.size(), 1u);
    const PictureText& t = p.primitives[0].text;
    ASSERT_EQ(p.primitives[0].kind, PrimitiveKind::Text);
    expectPoint(p.primitives[0].vertices[0], 1, 2);
    EXPECT_NEAR(t.height, 2, kTol);
    EXPECT_NEAR(std::remainder(t.rotation - c.expectedRotation, 2 * std::numbers::pi), 0, kTol);
    EXPECT_NEAR(t.slant, c.expectedSlant, kTol);
    EXPECT_NEAR(t.widthFactor, c.expectedWidthFactor, kTol);
    EXPECT_EQ(t.upsideDown, c.upsideDown);
    ASSERT_EQ(p.problems.size(), 1u);
    EXPECT_EQ(p.problems[0], "text in style GONE drawn with system font " + t.fontFamily + ": font gone.shx not found");
  }
}

TEST_F(DrawingPictureAreas, ATrueTypeFontTheMachineHasIsUsedWithoutAWord) {
  // The family fontconfig gives for a plain text is one the machine has; a style naming its
  // file (the family without spaces) draws with it and says nothing.
  const std::string family = fonts_->systemFonts().familyFor("", "Plan");
  if (family.empty()) GTEST_SKIP() << "no font on this machine";
  std::string file = family;
  std::erase(file, ' ');
  make({str(0, L"STYLE"), str(2, L"OWN"), {70, 0}, {3, fromUtf8(file + ".ttf")}});
  make({str(0, L"TEXT"), {10, Point3{0, 0, 0}}, {40, 2.0}, str(1, L"Plan"), str(7, L"OWN")});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 1u);
  EXPECT_EQ(p.primitives[0].text.fontFamily, family);
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
}

TEST_F(DrawingPictureAreas, TheFamilyAStyleKeepsInItsXdataChoosesTheSystemFont) {
  // Other programs name a TrueType style's family in its ACAD xdata (1000 the family, 1071 the
  // flags, which ask for its bold and italic faces), beside the font's file or with none. The family is one the machine has that is not
  // the one fontconfig gives for a name it does not know.
  const std::string serif = "DejaVu Serif";
  if (fonts_->systemFonts().familyFor(serif, "Plan") != serif) GTEST_SKIP() << "no " << serif << " on this machine";
  const std::string fallback = fonts_->systemFonts().familyFor("nosuch", "Plan");
  ASSERT_NE(fallback, serif);
  struct Case {
    const wchar_t* style;
    const wchar_t* file;   // group 3
    bool familyInXdata;
    int32_t flags;  // 1071: pitch and family in the low bytes, italic 0x1000000, bold 0x2000000
    std::string drawnWith;
    bool said;  // whether the picture says the font was not found
    bool bold, italic;
  } cases[] = {
      {L"FAMILYONLY", L"", true, 0x22, serif, false, false, false},  // no file: the family alone, upright
      {L"FAMILYANDFILE", L"nosuch.ttf", true, 0x3000022, serif, false, true, true},  // the family, bold italic
      {L"FILEONLY", L"nosuch.ttf", false, 0, fallback, true, false, false},  // no family the machine has
  };
  for (const Case& c : cases) {
    make({str(0, L"STYLE"), str(2, c.style), {70, 0}, {3, std::wstring(c.file)}});
    if (c.familyInXdata) {
      db::Object* style = db_->get(db_->findRecord(db::TableKind::TextStyle, c.style));
      ASSERT_NE(style, nullptr);
      style->xdata().push_back({L"ACAD", {db::Group(1000, fromUtf8(serif)), db::Group(1071, c.flags)}});
    }
  }
  for (const Case& c : cases) make({str(0, L"TEXT"), {10, Point3{0, 0, 0}}, {40, 2.0}, str(1, L"Plan"), str(7, c.style)});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(p.primitives[i].text.fontFamily, c.drawnWith) << toUtf8(c.style);
    EXPECT_EQ(p.primitives[i].text.bold, c.bold) << toUtf8(c.style);
    EXPECT_EQ(p.primitives[i].text.italic, c.italic) << toUtf8(c.style);
    const std::string message = "text in style " + toUtf8(c.style) + " drawn with system font " + c.drawnWith +
                                ": font " + toUtf8(c.file) + " not found";
    EXPECT_EQ(std::count(p.problems.begin(), p.problems.end(), message), c.said ? 1 : 0) << toUtf8(c.style);
  }
  EXPECT_EQ(p.problems.size(), 1u);  // FILEONLY's alone
}

TEST_F(DrawingPictureAreas, ChineseMultilineTextBreaksBetweenAnyTwoCharacters) {
  make({str(0, L"STYLE"), str(2, L"GONE"), {70, 0}, str(3, L"gone.shx")});
  // Height 2, width 9: as many characters a line as fit, then the next line.
  const std::wstring text = L"\u5efa\u7b51\u5e73\u9762\u56fe\u4e00\u5c42\u5e73\u9762\u56fe\u8bbe\u8ba1";
  addRaw(L"MTEXT", {str(8, L"0"), {10, Point3{0, 0, 0}}, {40, 2.0}, {41, 9.0}, {71, 1}, {1, text}, str(7, L"GONE")});
  Picture p = picture();
  ASSERT_GE(p.primitives.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < p.primitives.size(); ++i) {
    const Primitive& line = p.primitives[i];
    ASSERT_EQ(line.kind, PrimitiveKind::Text);
    joined += line.text.text;
    EXPECT_LE(line.text.width, 9 + kTol) << i;
    EXPECT_NEAR(line.vertices[0].y, -2 - i * 2 * 5.0 / 3.0, kTol);  // capitals touch the top
    if (i + 1 == p.primitives.size()) continue;
    // Greedy: the next line's first character would not have fitted on this one.
    const std::string& next = p.primitives[i + 1].text.text;
    const std::string longer = line.text.text + next.substr(0, 3);  // one ideograph is 3 bytes
    EXPECT_GT(2 * fonts_->systemFonts().width(line.text.fontFamily, longer), 9) << i;
  }
  EXPECT_EQ(joined, toUtf8(text));
}

}  // namespace
}  // namespace zyn::io
