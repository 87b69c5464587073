// Drawings as primitives: what each entity type puts where, colours, visibility, blocks, texts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "db/database.h"
#include "db/entity_data.h"
#include "file_builders.h"
#include "io/drawing_picture.h"
#include "platform/utf8.h"
#include "test_support.h"

namespace zyn::io {
namespace {

// Entity lists give angles in radians, as entmake takes them.
constexpr double kQuarterTurn = std::numbers::pi / 2;

using db::Point3;
constexpr double kTol = 1e-9;

db::Group str(int code, const wchar_t* s) { return {code, std::wstring(s)}; }

class DrawingPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A font 10 units high whose 'I' is a bar one text height up, advancing 1 (10 units);
    // every other character is missing and drawn as '?', which only advances.
    // 'V' draws the bar and then, for vertical text only, goes down 12 units below its start.
    auto font = test::shapesFont(10, {{'I', {1, 8, 0, 10, 2, 8, 10, uint8_t(-10)}},
                                      {'V', {1, 8, 0, 10, 2, 14, 8, 0, uint8_t(-22)}},
                                      {'?', {2, 8, 10, 0}}});
    dir_.write("bar.shx", test::asString(font));
    HostOptions options = test::quietOptions();
    options.support = {dir_.path().string()};
    host_ = std::make_unique<Host>(options);
    fonts_ = std::make_unique<FontCache>(host_->platformSettings());
    make({str(0, L"STYLE"), str(2, L"BAR"), {70, 0}, str(3, L"bar")});
    make({str(0, L"STYLE"), str(2, L"NOFONT"), {70, 0}, str(3, L"nowhere")});
  }
  db::EntityResult make(db::Groups groups) {
    auto r = db::entmake(db_, groups);
    EXPECT_TRUE(r.ok()) << toUtf8(r.message);
    return r;
  }
  Picture picture(const DrawingPictureOptions& options = {}) { return drawingPicture(db_, *fonts_, options); }

  test::TempDir dir_;
  std::unique_ptr<Host> host_;
  db::Database db_;
  std::unique_ptr<FontCache> fonts_;
};

void expectVertex(const PathVertex& v, double x, double y, double bulge = 0) {
  EXPECT_NEAR(v.x, x, kTol);
  EXPECT_NEAR(v.y, y, kTol);
  EXPECT_NEAR(v.bulge, bulge, kTol);
}

TEST_F(DrawingPicture, EachEntityTypeDrawsItsGeometry) {
  make({str(0, L"LINE"), {10, Point3{1, 2, 0}}, {11, Point3{3, 4, 0}}, {62, 1}});
  make({str(0, L"CIRCLE"), {10, Point3{5, 5, 0}}, {40, 2.0}});
  make({str(0, L"ARC"), {10, Point3{0, 0, 0}}, {40, 10.0}, {50, 0.0}, {51, kQuarterTurn}});
  make({str(0, L"LWPOLYLINE"), {90, 3}, {70, 1}, {10, Point3{0, 0, 0}, true}, {42, 1.0},
        {10, Point3{2, 0, 0}, true}, {10, Point3{2, 2, 0}, true}});
  make({str(0, L"POLYLINE"), {66, 1}, {70, 0}, {10, Point3{}}});
  make({str(0, L"VERTEX"), {10, Point3{0, 0, 0}}, {42, -0.5}});
  make({str(0, L"VERTEX"), {10, Point3{4, 0, 0}}});
  make({str(0, L"SEQEND")});
  make({str(0, L"POINT"), {10, Point3{7, 8, 0}}});
  make({str(0, L"SOLID"), {10, Point3{0, 0, 0}}, {11, Point3{1, 0, 0}}, {12, Point3{0, 1, 0}}, {13, Point3{1, 1, 0}}});
  Picture p = picture();
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  ASSERT_EQ(p.primitives.size(), 7u);

  const Primitive& line = p.primitives[0];
  EXPECT_EQ(line.kind, PrimitiveKind::Path);
  EXPECT_EQ(line.source, "LINE");
  EXPECT_EQ(line.colour, 1);
  ASSERT_EQ(line.vertices.size(), 2u);
  expectVertex(line.vertices[0], 1, 2);
  expectVertex(line.vertices[1], 3, 4);

  const Primitive& circle = p.primitives[1];
  EXPECT_EQ(circle.kind, PrimitiveKind::Circle);
  expectVertex(circle.vertices.at(0), 5, 5);
  EXPECT_DOUBLE_EQ(circle.radius, 2.0);
  EXPECT_EQ(circle.colour, 7);  // by layer, and layer 0 has colour 7

  // The arc from 0 to 90 degrees in two halves of 45 degrees: each bulge is tan(45/4 degrees).
  const Primitive& arc = p.primitives[2];
  ASSERT_EQ(arc.vertices.size(), 3u);
  double b = std::tan(std::numbers::pi / 16);
  expectVertex(arc.vertices[0], 10, 0, b);
  expectVertex(arc.vertices[1], 10 * std::cos(std::numbers::pi / 4), 10 * std::sin(std::numbers::pi / 4), b);
  expectVertex(arc.vertices[2], 0, 10);

  const Primitive& lw = p.primitives[3];
  EXPECT_TRUE(lw.closed);
  ASSERT_EQ(lw.vertices.size(), 3u);
  expectVertex(lw.vertices[0], 0, 0, 1.0);  // a half circle to the next vertex
  expectVertex(lw.vertices[2], 2, 2);

  const Primitive& pl = p.primitives[4];
  EXPECT_FALSE(pl.closed);
  ASSERT_EQ(pl.vertices.size(), 2u);
  expectVertex(pl.vertices[0], 0, 0, -0.5);  // the vertex's own bulge

  EXPECT_EQ(p.primitives[5].kind, PrimitiveKind::Dot);
  expectVertex(p.primitives[5].vertices.at(0), 7, 8);

  // A solid's corners 1, 2, 3, 4 go round the outline as 1, 2, 4, 3.
  const Primitive& solid = p.primitives[6];
  EXPECT_EQ(solid.kind, PrimitiveKind::Fill);
  ASSERT_EQ(solid.vertices.size(), 4u);
  expectVertex(solid.vertices[0], 0, 0);
  expectVertex(solid.vertices[1], 1, 0);
  expectVertex(solid.vertices[2], 1, 1);
  expectVertex(solid.vertices[3], 0, 1);
}

TEST_F(DrawingPicture, LayersGiveColourAndVisibility) {
  make({str(0, L"LAYER"), str(2, L"GREEN"), {70, 0}, {62, 3}});
  make({str(0, L"LAYER"), str(2, L"OFF"), {70, 0}, {62, -2}});    // off: a negative colour
  make({str(0, L"LAYER"), str(2, L"FROZEN"), {70, 1}, {62, 4}});  // frozen: flag 1
  for (const wchar_t* layer : {L"GREEN", L"OFF", L"FROZEN"})
    make({str(0, L"LINE"), str(8, layer), {10, Point3{0, 0, 0}}, {11, Point3{1, 0, 0}}});
  make({str(0, L"LINE"), str(8, L"GREEN"), {62, 5}, {10, Point3{0, 0, 0}}, {11, Point3{1, 1, 0}}});
  make({str(0, L"LINE"), {60, 1}, {10, Point3{0, 0, 0}}, {11, Point3{1, 2, 0}}});  // invisible
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 2u);
  EXPECT_EQ(p.primitives[0].colour, 3);  // by layer
  EXPECT_EQ(p.primitives[1].colour, 5);  // its own
}

TEST_F(DrawingPicture, BlockReferencesPlaceTheBlockAndItsAttributes) {
  make({str(0, L"BLOCK"), str(2, L"B"), {10, Point3{1, 0, 0}}, {70, 2}});
  make({str(0, L"LINE"), {62, 0}, {10, Point3{1, 0, 0}}, {11, Point3{2, 0, 0}}});  // by block
  make({str(0, L"CIRCLE"), {62, 2}, {10, Point3{1, 0, 0}}, {40, 1.0}});
  make({str(0, L"ATTDEF"), {10, Point3{0, 0, 0}}, {40, 1.0}, str(1, L""), str(2, L"T"), str(3, L"?"), {70, 0}});
  make({str(0, L"ENDBLK")});
  // Scale 2, turned 90 degrees, the base point (1, 0) on (10, 10).
  make({str(0, L"INSERT"), {66, 1}, str(2, L"B"), {10, Point3{10, 10, 0}}, {41, 2.0}, {42, 2.0}, {50, kQuarterTurn}, {62, 6}});
  make({str(0, L"ATTRIB"), {10, Point3{20, 20, 0}}, {40, 3.0}, str(1, L"I"), str(2, L"T"), {70, 0}, str(7, L"BAR")});
  make({str(0, L"SEQEND")});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 3u);  // the line, the circle and the attribute's bar; no ATTDEF
  const Primitive& line = p.primitives[0];
  EXPECT_EQ(line.colour, 6);  // by block: the reference's colour
  // (1,0) is the base point: it lands on (10,10); (2,0) is 1 along x, scaled 2 and turned to +y.
  expectVertex(line.vertices.at(0), 10, 10);
  expectVertex(line.vertices.at(1), 10, 12);
  const Primitive& circle = p.primitives[1];
  EXPECT_EQ(circle.kind, PrimitiveKind::Circle);
  EXPECT_EQ(circle.colour, 2);
  expectVertex(circle.vertices.at(0), 10, 10);
  EXPECT_NEAR(circle.radius, 2.0, kTol);
  // The attribute stands where it is: a bar 3 high on (20, 20).
  const Primitive& bar = p.primitives[2];
  EXPECT_EQ(bar.source, "ATTRIB");
  expectVertex(bar.vertices.at(0), 20, 20);
  expectVertex(bar.vertices.at(1), 20, 23);
}

TEST_F(DrawingPicture, UnequalScalesTurnCirclesIntoEllipses) {
  make({str(0, L"BLOCK"), str(2, L"C"), {10, Point3{0, 0, 0}}, {70, 0}});
  make({str(0, L"CIRCLE"), {10, Point3{0, 0, 0}}, {40, 1.0}});
  make({str(0, L"ENDBLK")});
  make({str(0, L"INSERT"), str(2, L"C"), {10, Point3{0, 0, 0}}, {41, 3.0}, {42, 1.0}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 1u);
  const Primitive& e = p.primitives[0];
  EXPECT_EQ(e.kind, PrimitiveKind::Path);
  EXPECT_TRUE(e.closed);
  ASSERT_GT(e.vertices.size(), 8u);
  for (const PathVertex& v : e.vertices) {
    EXPECT_NEAR((v.x / 3) * (v.x / 3) + v.y * v.y, 1.0, 1e-9);  // on the ellipse of half-axes 3 and 1
    EXPECT_EQ(v.bulge, 0.0);
  }
}

TEST_F(DrawingPicture, BlockThatContainsItselfIsDrawnToABoundedDepth) {
  make({str(0, L"BLOCK"), str(2, L"SELF"), {10, Point3{0, 0, 0}}, {70, 0}});
  make({str(0, L"LINE"), {10, Point3{0, 0, 0}}, {11, Point3{1, 0, 0}}});
  make({str(0, L"ENDBLK")});
  make({str(0, L"INSERT"), str(2, L"SELF"), {10, Point3{0, 0, 0}}});
  // Put a reference to SELF into SELF itself.
  db::ObjectId record = db_.findRecord(db::TableKind::Block, L"SELF");
  db::Object* inner = db_.create(L"INSERT", record);
  ASSERT_NE(inner, nullptr);
  inner->setEntity(true);
  inner->body() = {str(8, L"0"), str(2, L"SELF"), {10, Point3{0, 1, 0}}};
  db_.appendEntity(record, *inner);
  Picture p = picture();
  EXPECT_LE(p.primitives.size(), 20u);
  EXPECT_GE(p.primitives.size(), 2u);
  ASSERT_FALSE(p.problems.empty());
  EXPECT_NE(p.problems[0].find("nest too deep"), std::string::npos);
}

TEST_F(DrawingPicture, TextsComeFromTheirStyleFontsOrASystemFont) {
  // Height 2, turned 90 degrees, on (5, 5): each bar goes from the baseline 2 to the left of
  // the run of the text, and the second bar is one advance (2) further along +y.
  make({str(0, L"TEXT"), {10, Point3{5, 5, 0}}, {40, 2.0}, str(1, L"II"), {50, kQuarterTurn}, str(7, L"BAR")});
  // Width factor 2 on a missing font: one line of text in the system's font, one height high,
  // its width the font's own for that height stretched twice.
  make({str(0, L"TEXT"), {10, Point3{0, 0, 0}}, {40, 1.0}, {41, 2.0}, str(1, L"abc"), str(7, L"NOFONT")});
  // Centred on the second point: "I" is 1 height wide, so it starts half a height to the left.
  make({str(0, L"TEXT"), {10, Point3{0, 0, 0}}, {11, Point3{100, 0, 0}}, {40, 4.0}, str(1, L"I"), {72, 1},
        str(7, L"BAR")});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 4u);
  expectVertex(p.primitives[0].vertices.at(0), 5, 5);
  expectVertex(p.primitives[0].vertices.at(1), 3, 5);
  expectVertex(p.primitives[1].vertices.at(0), 5, 7);

  const Primitive& text = p.primitives[2];
  ASSERT_EQ(text.kind, PrimitiveKind::Text);
  expectVertex(text.vertices.at(0), 0, 0);
  EXPECT_EQ(text.text.text, "abc");
  EXPECT_FALSE(text.text.fontFamily.empty());
  EXPECT_NEAR(text.text.height, 1.0, kTol);
  EXPECT_NEAR(text.text.widthFactor, 2.0, kTol);
  EXPECT_NEAR(text.text.rotation, 0.0, kTol);
  EXPECT_NEAR(text.text.width, 2.0 * fonts_->systemFonts().width(text.text.fontFamily, "abc"), kTol);
  EXPECT_GT(text.text.width, 0.0);
  ASSERT_EQ(p.problems.size(), 1u);
  EXPECT_EQ(p.problems[0], "text in style NOFONT drawn with system font " + text.text.fontFamily +
                               ": font nowhere.shx not found");

  expectVertex(p.primitives[3].vertices.at(0), 98, 0);
}

TEST_F(DrawingPicture, NestedReferencesThatMultiplyAreCutOff) {
  // Level 0 holds a line; each level above holds ten references to the one below: level 6
  // would be a million lines.
  make({str(0, L"BLOCK"), str(2, L"L0"), {10, Point3{}}, {70, 0}});
  make({str(0, L"LINE"), {10, Point3{0, 0, 0}}, {11, Point3{1, 0, 0}}});
  make({str(0, L"ENDBLK")});
  for (int level = 1; level <= 6; ++level) {
    std::wstring name = L"L" + std::to_wstring(level), below = L"L" + std::to_wstring(level - 1);
    make({str(0, L"BLOCK"), {2, name}, {10, Point3{}}, {70, 0}});
    for (int i = 0; i < 10; ++i) make({str(0, L"INSERT"), {2, below}, {10, Point3{double(i), 0, 0}}});
    make({str(0, L"ENDBLK")});
  }
  make({str(0, L"INSERT"), str(2, L"L6"), {10, Point3{}}});
  DrawingPictureOptions small;
  small.maxEntityVisits = 5000;
  Picture p = picture(small);
  EXPECT_LE(p.primitives.size(), 5000u);
  ASSERT_EQ(p.problems.size(), 1u);
  EXPECT_NE(p.problems[0].find("drawn in part"), std::string::npos);
  small.maxEntityVisits = 1000000000, small.maxPrimitives = 300;
  Picture q = picture(small);
  EXPECT_EQ(q.primitives.size(), 300u);
  ASSERT_EQ(q.problems.size(), 1u);
}

TEST_F(DrawingPicture, StylesOfVerticalTextCarryOutTheVerticalOnlyCommands) {
  make({str(0, L"STYLE"), str(2, L"UPRIGHT"), {70, 4}, str(3, L"bar")});
  make({str(0, L"TEXT"), {10, Point3{0, 0, 0}}, {40, 1.0}, str(1, L"VV"), str(7, L"UPRIGHT")});
  make({str(0, L"TEXT"), {10, Point3{0, 0, 0}}, {40, 1.0}, str(1, L"VV"), str(7, L"BAR")});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 4u);
  expectVertex(p.primitives[1].vertices.at(0), 0, -1.2);  // the second character below the first
  expectVertex(p.primitives[3].vertices.at(0), 0, 1);     // horizontal: the bar's top, no move
}

// An entity of a type kept as its group list, put straight into model space.
void addRaw(db::Database& db, const wchar_t* type, db::Groups body) {
  db::Object* o = db.create(type, db.modelSpace());
  ASSERT_NE(o, nullptr);
  o->setEntity(true);
  o->setRaw(true);
  o->body() = std::move(body);
  db.appendEntity(db.modelSpace(), *o);
}

TEST_F(DrawingPicture, EntitiesOnAMirroredPlaneAreSeenFromAbove) {
  // Normal (0, 0, -1): the entity's x axis is the world's -x, its y axis the world's y.
  make({str(0, L"ARC"), {10, Point3{5, 0, 0}}, {40, 1.0}, {50, 0.0}, {51, kQuarterTurn}, {210, Point3{0, 0, -1}}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 1u);
  const Primitive& arc = p.primitives[0];
  ASSERT_EQ(arc.vertices.size(), 3u);
  // From (6, 0) and (5, 1) on its own plane to (-6, 0) and (-5, 1) in the world, now turning
  // clockwise: the bulges change sign.
  expectVertex(arc.vertices[0], -6, 0, -std::tan(std::numbers::pi / 16));
  expectVertex(arc.vertices[2], -5, 1);
}

TEST_F(DrawingPicture, MultilineTextsAndDimensions) {
  // Two paragraphs, height 2, top left on (0, 10); a font setting is no text.
  addRaw(db_, L"MTEXT", {str(8, L"0"), {10, Point3{0, 10, 0}}, {40, 2.0}, {71, 1}, str(1, L"{\\fArial|b0;I}\\PII"),
                         str(7, L"BAR")});
  // A dimension draws its block where the block's entities stand.
  make({str(0, L"BLOCK"), str(2, L"*D1"), {10, Point3{0, 0, 0}}, {70, 1}});
  make({str(0, L"LINE"), {10, Point3{50, 0, 0}}, {11, Point3{60, 0, 0}}});
  std::wstring block = make({str(0, L"ENDBLK")}).blockName;  // an anonymous block gets its own name
  addRaw(db_, L"DIMENSION", {str(8, L"0"), {2, block}, {10, Point3{60, 0, 0}}});
  Picture p = picture();
  EXPECT_TRUE(p.problems.empty()) << p.problems[0];
  ASSERT_EQ(p.primitives.size(), 4u);
  // The first line's capitals touch the top: its bar runs from 8 to 10.
  expectVertex(p.primitives[0].vertices.at(0), 0, 8);
  expectVertex(p.primitives[0].vertices.at(1), 0, 10);
  // The next line is 5/3 of the height lower, and its second bar one advance (2) right.
  double baseline = 8 - 2 * 5.0 / 3.0;
  expectVertex(p.primitives[1].vertices.at(0), 0, baseline);
  expectVertex(p.primitives[2].vertices.at(0), 2, baseline);
  EXPECT_EQ(p.primitives[3].source, "LINE");
  expectVertex(p.primitives[3].vertices.at(1), 60, 0);
}

TEST_F(DrawingPicture, OldStylePolylinesAndSlantedCirclesLieWhereSelectionFindsThem) {
  // The polylines of the selection test (tests/host_selection): a 2D polyline on the extrusion
  // (1,0,0) at elevation 5, whose system maps (x, y, elevation) to the world's (elevation, x, y),
  // so its (0,0) and (10,0) are (5,0,0) and (5,10,0); and a 3D polyline, whose bulge makes no arc.
  make({str(0, L"POLYLINE"), {66, 1}, {70, 0}, {10, Point3{0, 0, 5}}, {210, Point3{1, 0, 0}}});
  make({str(0, L"VERTEX"), {10, Point3{0, 0, 0}}});
  make({str(0, L"VERTEX"), {10, Point3{10, 0, 0}}});
  make({str(0, L"SEQEND")});
  make({str(0, L"POLYLINE"), {66, 1}, {70, 8}, {10, Point3{}}});
  make({str(0, L"VERTEX"), {10, Point3{20, 0, 0}}, {42, 1.0}, {70, 32}});
  make({str(0, L"VERTEX"), {10, Point3{30, 0, 0}}, {70, 32}});
  make({str(0, L"SEQEND")});
  // A circle of radius 2 on the same extrusion about (0,0,5) of its system: the world's (5,0,0),
  // in the plane x = 5, seen from above as the segment from (5,-2) to (5,2).
  make({str(0, L"CIRCLE"), {10, Point3{0, 0, 5}}, {40, 2.0}, {210, Point3{1, 0, 0}}});
  Picture p = picture();
  ASSERT_EQ(p.primitives.size(), 3u);
  const Primitive& flat = p.primitives[0];
  ASSERT_EQ(flat.vertices.size(), 2u);
  expectVertex(flat.vertices[0], 5, 0);
  expectVertex(flat.vertices[1], 5, 10);
  const Primitive& threeD = p.primitives[1];
  ASSERT_EQ(threeD.vertices.size(), 2u);
  expectVertex(threeD.vertices[0], 20, 0, 0);
  expectVertex(threeD.vertices[1], 30, 0);
  const Primitive& circle = p.primitives[2];
  EXPECT_EQ(circle.kind, PrimitiveKind::Path);
  EXPECT_TRUE(circle.closed);
  ASSERT_GT(circle.vertices.size(), 8u);
  double low = 0, high = 0;
  for (const PathVertex& v : circle.vertices) {
    EXPECT_NEAR(v.x, 5, kTol);
    EXPECT_EQ(v.bulge, 0.0);
    low = std::min(low, v.y), high = std::max(high, v.y);
  }
  EXPECT_NEAR(low, -2, kTol);
  EXPECT_NEAR(high, 2, kTol);
}

}  // namespace
}  // namespace zyn::io
