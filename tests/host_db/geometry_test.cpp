// Extents, intersections and transformations of entities.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "db/geometry.h"
#include "db_test_util.h"

namespace zyn::db {
namespace {

using namespace zyn::db::test;
constexpr double kPi = 3.14159265358979323846;

MATCHER_P2(Near, x, y, "") { return std::fabs(arg.x - x) < 1e-9 && std::fabs(arg.y - y) < 1e-9; }

struct Crossing {
  const char* why;
  Groups a, b;
  Extend extend;
  std::vector<std::pair<double, double>> points;  // in any order
};

TEST(Intersections, LinesArcsCirclesAndBulgesMeetExactly) {
  const double r5 = std::sqrt(5.0);
  const Crossing cases[] = {
      {"a line through a circle crosses it twice at the radius",
       {str(0, L"LINE"), pt(10, -5, 0), pt(11, 5, 0)}, {str(0, L"CIRCLE"), pt(10, 0, 0), real(40, 3)},
       Extend::None, {{-3, 0}, {3, 0}}},
      {"a quarter arc meets the y axis only on its own side",
       {str(0, L"ARC"), pt(10, 0, 0), real(40, 3), real(50, 0), real(51, kPi / 2)},
       {str(0, L"LINE"), pt(10, 0, -5), pt(11, 0, 5)}, Extend::None, {{0, 3}}},
      {"a positive bulge turns left: from (0,0) to (2,0) it passes below the chord",
       {str(0, L"LWPOLYLINE"), pt2(10, 0, 0), real(42, 1), pt2(10, 2, 0)},
       {str(0, L"LINE"), pt(10, 1, -5), pt(11, 1, 5)}, Extend::None, {{1, -1}}},
      {"two circles 4 apart with radius 3 meet at x = 2, y = +-sqrt(5)",
       {str(0, L"CIRCLE"), pt(10, 0, 0), real(40, 3)}, {str(0, L"CIRCLE"), pt(10, 4, 0), real(40, 3)},
       Extend::None, {{2, r5}, {2, -r5}}},
      {"short lines apart meet only when both extend",
       {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 0)}, {str(0, L"LINE"), pt(10, 5, 1), pt(11, 5, 2)},
       Extend::Both, {{5, 0}}},
      {"the same lines without extension do not meet",
       {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 0)}, {str(0, L"LINE"), pt(10, 5, 1), pt(11, 5, 2)},
       Extend::None, {}},
      {"an arc extended to its circle",
       {str(0, L"ARC"), pt(10, 0, 0), real(40, 3), real(50, 0), real(51, kPi / 2)},
       {str(0, L"LINE"), pt(10, 0, -5), pt(11, 0, 5)}, Extend::This, {{0, 3}, {0, -3}}},
  };
  for (const Crossing& c : cases) {
    Database db;
    Object* a = make(db, c.a);
    Object* b = make(db, c.b);
    ASSERT_TRUE(a && b) << c.why;
    std::vector<Point3> got = intersectEntities(db, *a, *b, c.extend);
    ASSERT_EQ(got.size(), c.points.size()) << c.why;
    for (auto [x, y] : c.points)
      EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const Point3& p) {
        return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
      })) << c.why << " misses " << x << "," << y;
  }
}

TEST(Extents, CurvesCountTheirFarthestPoints) {
  Database db;
  Extents e;
  // A quarter arc of radius 2 about (1,1) spans from its centre to centre + radius.
  ASSERT_TRUE(entityExtents(db, *make(db, {str(0, L"ARC"), pt(10, 1, 1), real(40, 2), real(50, 0), real(51, kPi / 2)}), e));
  EXPECT_THAT(e.min, Near(1, 1));
  EXPECT_THAT(e.max, Near(3, 3));
  // The half circle of a bulge 1 reaches one radius below the chord.
  ASSERT_TRUE(entityExtents(db, *make(db, {str(0, L"LWPOLYLINE"), pt2(10, 0, 0), real(42, 1), pt2(10, 2, 0)}), e));
  EXPECT_THAT(e.min, Near(0, -1));
  EXPECT_THAT(e.max, Near(2, 0));
}

TEST(Intersections, A3dPolylineIsStraightWhateverItsVerticesBulges) {
  // A 3D polyline has no arcs: the bulge 1 on (20,0,0) would make a half circle down to (25,-5),
  // but the polyline is the segment to (30,0,0), which the line x = 25 crosses at (25,0).
  Database db;
  ASSERT_TRUE(make(db, {str(0, L"POLYLINE"), i16(66, 1), i16(70, 8), pt(10, 0, 0)}) == nullptr);  // pending
  make(db, {str(0, L"VERTEX"), pt(10, 20, 0), real(42, 1), i16(70, 32)});
  make(db, {str(0, L"VERTEX"), pt(10, 30, 0), i16(70, 32)});
  EntityResult done = entmake(db, {str(0, L"SEQEND")});
  ASSERT_TRUE(done.ok());
  Object* polyline = db.get(done.id);
  Object* line = make(db, {str(0, L"LINE"), pt(10, 25, -10), pt(11, 25, 10)});
  ASSERT_TRUE(polyline && line);
  ASSERT_EQ(polyline->type(), L"POLYLINE");
  std::vector<Point3> got = intersectEntities(db, *polyline, *line);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_THAT(got[0], Near(25, 0));
}

TEST(Extents, ACircleOnASlantedExtrusionSpansItsPlane) {
  // On the extrusion (1,0,0) the entity system's X axis is Wz x N = (0,1,0) and its Y axis
  // N x X = (0,0,1): the centre (0,0,5) is the world's (5,0,0), and the circle of radius 2 lies
  // in the plane x = 5, reaching 2 along world Y and Z.
  Database db;
  Extents e;
  ASSERT_TRUE(entityExtents(db, *make(db, {str(0, L"CIRCLE"), pt(10, 0, 0, 5), real(40, 2), pt(210, 1, 0, 0)}), e));
  EXPECT_NEAR(e.min.x, 5, 1e-9);
  EXPECT_NEAR(e.max.x, 5, 1e-9);
  EXPECT_THAT(e.min, Near(5, -2));
  EXPECT_THAT(e.max, Near(5, 2));
  EXPECT_NEAR(e.min.z, -2, 1e-9);
  EXPECT_NEAR(e.max.z, 2, 1e-9);
}

TEST(Extrusion, ANullExtrusionIsStoredAsTheZAxis) {
  Database db;
  Object* circle = make(db, {str(0, L"CIRCLE"), pt(10, 0, 0), real(40, 1), pt(210, 0, 0, 0)});
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->point(210), (Point3{0, 0, 1}));
  Object* line = make(db, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 0)});
  EXPECT_EQ(line->point(210), (Point3{0, 0, 1}));  // none given: the default
}

TEST(Extents, AnInsertPlacesItsBlocksEntities) {
  Database db;
  entmake(db, {str(0, L"BLOCK"), str(2, L"B"), pt(10, 0, 0)});
  entmake(db, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 0)});
  entmake(db, {str(0, L"ENDBLK")});
  Object* insert = make(db, {str(0, L"INSERT"), str(2, L"B"), pt(10, 10, 0), real(41, 2), real(42, 2), real(50, kPi / 2)});
  Extents e;
  ASSERT_TRUE(entityExtents(db, *insert, e));
  // The line of length 1, doubled and turned a quarter, runs up from the insertion point.
  EXPECT_THAT(e.min, Near(10, 0));
  EXPECT_THAT(e.max, Near(10, 2));
  // An insert of an empty block has no extents.
  entmake(db, {str(0, L"BLOCK"), str(2, L"EMPTY"), pt(10, 0, 0)});
  entmake(db, {str(0, L"ENDBLK")});
  EXPECT_FALSE(entityExtents(db, *make(db, {str(0, L"INSERT"), str(2, L"EMPTY"), pt(10, 0, 0)}), e));
}

TEST(Extents, ABlockThatContainsItselfEndsTheMeasuring) {
  Database db;
  entmake(db, {str(0, L"BLOCK"), str(2, L"A"), pt(10, 0, 0)});
  entmake(db, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 0)});
  entmake(db, {str(0, L"ENDBLK")});
  entmake(db, {str(0, L"BLOCK"), str(2, L"B"), pt(10, 0, 0)});
  entmake(db, {str(0, L"INSERT"), str(2, L"A"), pt(10, 0, 0)});
  entmake(db, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 0, 3)});
  entmake(db, {str(0, L"ENDBLK")});
  // The insert inside B is made to name B itself, as a damaged file can have it.
  Object* b = db.get(db.findRecord(TableKind::Block, L"B"));
  db.get(b->children()[0])->find(2)->value = std::wstring(L"B");
  Object* insert = make(db, {str(0, L"INSERT"), str(2, L"B"), pt(10, 10, 0)});
  Extents e;
  ASSERT_TRUE(entityExtents(db, *insert, e));
  // What B holds beside the loop still counts: its own line.
  EXPECT_THAT(e.min, Near(10, 0));
  EXPECT_THAT(e.max, Near(10, 3));
}

TEST(Transform, ArcsTurnAndMirrorKeepingTheirNormal) {
  Database db;
  Object* arc = make(db, {str(0, L"ARC"), pt(10, 1, 0), real(40, 1), real(50, 0), real(51, kPi / 2)});
  ASSERT_TRUE(transformEntity(db, *arc, Matrix3d::rotationZ(kPi / 2)));
  EXPECT_THAT(*arc->find(10)->point(), Near(0, 1));
  EXPECT_NEAR(arc->find(50)->real(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc->find(51)->real(), kPi, 1e-12);

  Object* other = make(db, {str(0, L"ARC"), pt(10, 1, 0), real(40, 1), real(50, 0), real(51, kPi / 2)});
  ASSERT_TRUE(transformEntity(db, *other, Matrix3d::mirrorX(0)));
  // The ends (2,0) and (1,1) go to (-2,0) at pi and (-1,1) at pi/2: the arc runs from pi/2 to pi.
  EXPECT_THAT(*other->find(10)->point(), Near(-1, 0));
  EXPECT_NEAR(other->find(50)->real(), kPi / 2, 1e-12);
  EXPECT_NEAR(other->find(51)->real(), kPi, 1e-12);
  EXPECT_EQ(*other->find(210)->point(), (Point3{0, 0, 1}));
}

TEST(Transform, UnevenScalingOfACircleIsRefusedAndBulgesFlipInAMirror) {
  Database db;
  Object* circle = make(db, {str(0, L"CIRCLE"), pt(10, 0, 0), real(40, 1)});
  Matrix3d stretch;
  stretch.m[0][0] = 2;
  std::wstring why;
  EXPECT_FALSE(transformEntity(db, *circle, stretch, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(circle->find(40)->real(), 1);  // unchanged

  Object* pl = make(db, {str(0, L"LWPOLYLINE"), pt2(10, 0, 0), real(42, 0.5), pt2(10, 2, 0)});
  ASSERT_TRUE(transformEntity(db, *pl, Matrix3d::mirrorX(0)));
  // Mirrored, the arc turns the other way: its bulge changes sign.
  EXPECT_EQ(pl->find(42)->real(), -0.5);
  EXPECT_THAT(*std::find_if(pl->body().rbegin(), pl->body().rend(), [](const Group& g) { return g.code == 10; })->point(),
              Near(-2, 0));
}

TEST(Transform, TextsAndInsertsTurnScaleAndMirror) {
  Database db;
  Object* text = make(db, {str(0, L"TEXT"), pt(10, 1, 0), real(40, 2), str(1, L"A")});
  ASSERT_TRUE(transformEntity(db, *text, Matrix3d::rotationZ(kPi / 2)));
  EXPECT_THAT(*text->find(10)->point(), Near(0, 1));
  EXPECT_NEAR(text->find(50)->real(), kPi / 2, 1e-12);  // the baseline turns with it
  EXPECT_NEAR(text->find(40)->real(), 2, 1e-12);        // a turn keeps the height

  entmake(db, {str(0, L"BLOCK"), str(2, L"B"), pt(10, 0, 0)});
  entmake(db, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 0)});
  entmake(db, {str(0, L"ENDBLK")});
  Object* insert = make(db, {str(0, L"INSERT"), str(2, L"B"), pt(10, 1, 1)});
  ASSERT_TRUE(transformEntity(db, *insert, Matrix3d::scaling(2)));
  EXPECT_THAT(*insert->find(10)->point(), Near(2, 2));
  EXPECT_EQ(insert->find(41)->real(), 2);
  EXPECT_EQ(insert->find(42)->real(), 2);

  // Mirrored in x = 0 the block's x axis points back: turned half round with y scaled by -1,
  // which maps (x, y) to (-x, y).
  ASSERT_TRUE(transformEntity(db, *insert, Matrix3d::mirrorX(0)));
  EXPECT_THAT(*insert->find(10)->point(), Near(-2, 2));
  EXPECT_NEAR(insert->find(50)->real(), kPi, 1e-12);
  EXPECT_EQ(insert->find(42)->real(), -2);
  Extents e;
  ASSERT_TRUE(entityExtents(db, *insert, e));
  // The block's line (0,0)-(1,0), doubled and mirrored, runs from the insertion point to the left.
  EXPECT_THAT(e.min, Near(-4, 2));
  EXPECT_THAT(e.max, Near(-2, 2));
}

}  // namespace
}  // namespace zyn::db
