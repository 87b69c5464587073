// Transformations of the types kept as their group lists (ELLIPSE, MTEXT, SPLINE), of texts
// kept readable in a mirror, and the extents of ellipses and paragraph texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "db/entities/ellipse.h"
#include "db/geometry.h"
#include "db_test_util.h"

namespace zyn::db {
namespace {

using namespace zyn::db::test;
constexpr double kPi = 3.14159265358979323846;

MATCHER_P3(Near3, x, y, z, "") {
  return std::fabs(arg.x - x) < 1e-9 && std::fabs(arg.y - y) < 1e-9 && std::fabs(arg.z - z) < 1e-9;
}

Matrix3d scalingXYZ(double sx, double sy, double sz) {
  Matrix3d m;
  m.m[0][0] = sx, m.m[1][1] = sy, m.m[2][2] = sz;
  return m;
}

// The mirror in the line y = x.
Matrix3d diagonalMirror() {
  Matrix3d m;
  m.m[0][0] = 0, m.m[0][1] = 1, m.m[1][0] = 1, m.m[1][1] = 0;
  return m;
}

// A quarter of the ellipse of centre (0,0) with half axes 2 along X and 1 along Y: from (2,0)
// at parameter 0 to (0,1) at pi/2.
EllipseShape quarter() {
  EllipseShape e;
  e.major = {2, 0, 0};
  e.ratio = 0.5;
  e.start = 0, e.end = kPi / 2;
  return e;
}

struct EllipseCase {
  const char* why;
  Matrix3d m;
  Point3 centre, major, normal;
  double ratio, start, end;
  bool mirror;
};

TEST(EllipseTransform, AxesAndParametersFollowTheEnds) {
  const EllipseCase cases[] = {
      {"a quarter turn about the origin turns the axis; the parameters stay",
       Matrix3d::rotationZ(kPi / 2), {0, 0, 0}, {0, 2, 0}, {0, 0, 1}, 0.5, 0, kPi / 2, false},
      {"mirrored in the Y axis, the kept normal sees the curve run the other way: (0,1) is now at "
       "3 pi/2 and (-2,0) at 2 pi",
       Matrix3d::mirrorX(0), {0, 0, 0}, {-2, 0, 0}, {0, 0, 1}, 0.5, 1.5 * kPi, 2 * kPi, true},
      {"scaled by 2 about (1,0): the centre goes to (-1,0), the axis doubles, the ratio stays",
       Matrix3d::scaling(2, {1, 0, 0}), {-1, 0, 0}, {4, 0, 0}, {0, 0, 1}, 0.5, 0, kPi / 2, false},
      {"stretched 6 times along Y the minor axis (0,1) becomes (0,6), the longer: it is the new major "
       "axis, the old one (2,0) the minor at ratio 1/3, and (2,0) is at 3 pi/2, (0,6) at 2 pi",
       scalingXYZ(1, 6, 1), {0, 0, 0}, {0, 6, 0}, {0, 0, 1}, 1.0 / 3, 1.5 * kPi, 2 * kPi, false},
      {"mirrored in y = x: (2,0) goes to (0,2) at 0 and (0,1) to (1,0) at -pi/2 with the minor "
       "axis now (-1,0); the curve runs from 3 pi/2 to 2 pi",
       diagonalMirror(), {0, 0, 0}, {0, 2, 0}, {0, 0, 1}, 0.5, 1.5 * kPi, 2 * kPi, true},
  };
  for (const EllipseCase& c : cases) {
    SCOPED_TRACE(c.why);
    EllipseShape e = quarter();
    ASSERT_TRUE(transformEllipse(e, c.m));
    EXPECT_THAT(e.centre, Near3(c.centre.x, c.centre.y, c.centre.z));
    // An axis may come out either way along its line; it is the same ellipse with the
    // parameters half a turn on, which the expected values do not take.
    EXPECT_THAT(e.major, Near3(c.major.x, c.major.y, c.major.z));
    EXPECT_THAT(e.normal, Near3(c.normal.x, c.normal.y, c.normal.z));
    EXPECT_NEAR(e.ratio, c.ratio, 1e-12);
    EXPECT_NEAR(e.start, c.start, 1e-12);
    EXPECT_NEAR(e.end, c.end, 1e-12);
    // Whatever the map, the part's ends are the images of the old ends; a mirror's part,
    // running the other way, starts at the image of the old end.
    const EllipseShape old = quarter();
    Point3 a = c.m.point(ellipsePoint(old, old.start)), b = c.m.point(ellipsePoint(old, old.end));
    if (c.mirror) std::swap(a, b);
    EXPECT_THAT(ellipsePoint(e, e.start), Near3(a.x, a.y, a.z));
    EXPECT_THAT(ellipsePoint(e, e.end), Near3(b.x, b.y, b.z));
  }
}

TEST(EllipseTransform, AWholeEllipseStaysWholeAndACollapseIsRefused) {
  EllipseShape e = quarter();
  e.end = 2 * kPi;
  ASSERT_TRUE(transformEllipse(e, Matrix3d::mirrorX(3)));
  EXPECT_EQ(e.start, 0);
  EXPECT_EQ(e.end, 2 * kPi);
  EXPECT_THAT(e.centre, Near3(6, 0, 0));  // the mirror in x = 3

  EllipseShape flat = quarter();
  EXPECT_FALSE(transformEllipse(flat, scalingXYZ(1, 0, 1)));  // squashed onto the X axis
}

TEST(EllipseEntity, ItsGroupsChangeAndItsExtentsFollowTheCurve) {
  Database db;
  Object* e = make(db, {str(0, L"ELLIPSE"), pt(10, 1, 1), pt(11, 2, 0), pt(210, 0, 0, 1), real(40, 0.5),
                        real(41, 0), real(42, kPi / 2)});
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->isRaw());
  Extents box;
  ASSERT_TRUE(entityExtents(db, *e, box));
  // The quarter from (3,1) to (1,2) about the centre (1,1).
  EXPECT_THAT(box.min, Near3(1, 1, 0));
  EXPECT_THAT(box.max, Near3(3, 2, 0));

  ASSERT_TRUE(transformEntity(db, *e, Matrix3d::rotationZ(kPi / 2)));
  EXPECT_THAT(*e->find(10)->point(), Near3(-1, 1, 0));
  EXPECT_THAT(*e->find(11)->point(), Near3(0, 2, 0));
  EXPECT_NEAR(e->find(42)->real(), kPi / 2, 1e-12);

  // A whole ellipse turned 30 degrees: along X it reaches sqrt(|M.x|^2 + |m.x|^2) from the
  // centre, M = 2 (cos 30, sin 30) and m = (-sin 30, cos 30): sqrt(3 + 1/4); along Y sqrt(1 + 3/4).
  Object* tilted = make(db, {str(0, L"ELLIPSE"), pt(10, 0, 0), pt(11, std::sqrt(3.0), 1), real(40, 0.5),
                             real(41, 0), real(42, 2 * kPi)});
  ASSERT_TRUE(entityExtents(db, *tilted, box));
  EXPECT_NEAR(box.max.x, std::sqrt(3.25), 1e-9);
  EXPECT_NEAR(box.max.y, std::sqrt(1.75), 1e-9);
  EXPECT_NEAR(box.min.x, -std::sqrt(3.25), 1e-9);
}

TEST(MtextTransform, TurnsScalesAndRefusesAnUnevenScale) {
  Database db;
  Object* m = make(db, {str(0, L"MTEXT"), pt(10, 1, 0), real(40, 1), real(41, 5), i16(71, 5), str(1, L"AB"),
                        pt(11, 1, 0), real(50, 0)});
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(transformEntity(db, *m, Matrix3d::rotationZ(kPi / 2) * Matrix3d::scaling(3)));
  EXPECT_THAT(*m->find(10)->point(), Near3(0, 3, 0));  // (1,0) three times as far, turned
  EXPECT_THAT(*m->find(11)->point(), Near3(0, 1, 0));  // the direction stays a unit vector
  EXPECT_NEAR(m->find(50)->real(), kPi / 2, 1e-12);    // and the rotation agrees with it
  EXPECT_NEAR(m->find(40)->real(), 3, 1e-12);
  EXPECT_NEAR(m->find(41)->real(), 15, 1e-12);

  std::string why;
  EXPECT_FALSE(transformEntity(db, *m, scalingXYZ(2, 1, 1), TransformOptions{}, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_NEAR(m->find(40)->real(), 3, 1e-12);  // unchanged

  // Kept readable in the mirror y = x: the text's X (0,1) would run along (1,0); that is no
  // nearer its old way than upside down along it, so it runs backwards: along (-1,0), the
  // middle attachment (5) staying in the middle.
  ASSERT_TRUE(transformEntity(db, *m, diagonalMirror(), TransformOptions{true}));
  EXPECT_THAT(*m->find(11)->point(), Near3(-1, 0, 0));
  EXPECT_EQ(m->find(71)->integer(), 5);
  EXPECT_THAT(*m->find(10)->point(), Near3(3, 0, 0));
}

TEST(MtextExtents, TheBoxHangsFromItsAttachment) {
  Database db;
  // Two lines of height 1 spaced 5/3 apart: 1 + 5/3 high, 4 wide, attached by the bottom right (9).
  Object* m = make(db, {str(0, L"MTEXT"), pt(10, 10, 10), real(40, 1), real(41, 4), i16(71, 9),
                        str(1, L"ab\\Pcd"), pt(11, 1, 0)});
  Extents box;
  ASSERT_TRUE(entityExtents(db, *m, box));
  EXPECT_THAT(box.min, Near3(6, 10, 0));
  EXPECT_THAT(box.max, Near3(10, 10 + 1 + 5.0 / 3, 0));
}

TEST(SplineTransform, PointsMoveAndTangentsTurnKeepingTheirLength) {
  Database db;
  Object* s = make(db, {str(0, L"SPLINE"), pt(210, 0, 0, 1), i16(70, 8), i16(71, 3), pt(12, 2, 0), pt(13, 0, 1),
                        pt(11, 1, 0), pt(11, 3, 1)});
  ASSERT_TRUE(transformEntity(db, *s, Matrix3d::rotationZ(kPi / 2, {1, 0, 0}) * Matrix3d::scaling(2)));
  // (1,0) doubled is (2,0), turned about (1,0) a quarter: (1,1). (3,1): (6,2), then (-1,5).
  std::vector<Point3> fit;
  for (const Group& g : s->body())
    if (g.code == 11) fit.push_back(*g.point());
  ASSERT_EQ(fit.size(), 2u);
  EXPECT_THAT(fit[0], Near3(1, 1, 0));
  EXPECT_THAT(fit[1], Near3(-1, 5, 0));
  EXPECT_THAT(*s->find(12)->point(), Near3(0, 2, 0));  // (2,0) turned, still 2 long
  EXPECT_THAT(*s->find(13)->point(), Near3(-1, 0, 0));
}

struct TextMirrorCase {
  const char* why;
  Groups extra;    // justification groups of the text
  Matrix3d m;
  bool readable;
  Point3 start, end;
  double rotation;
  int flags, horizontal, vertical;  // 71, 72 and 73
};

TEST(TextMirror, ReversedOrKeptReadable) {
  // "abc", height 1: a height a character, 3 wide, from (1,1).
  const TextMirrorCase cases[] = {
      {"reversed in an upright line: backwards (2), the start mirrored", {}, Matrix3d::mirrorX(0), false,
       {-1, 1, 0}, {0, 0, 0}, 0, 2, 0, 0},
      {"reversed in a level line: upside down (4)", {}, scalingXYZ(1, -1, 1), false, {1, -1, 0}, {0, 0, 0}, 0,
       4, 0, 0},
      {"reversed in y = x: the baseline turns to (0,1); running backwards along (0,-1) is as near the "
       "old way as upside down along (0,1), and backwards is taken",
       {}, diagonalMirror(), false, {1, 1, 0}, {0, 0, 0}, 1.5 * kPi, 2, 0, 0},
      {"readable in an upright line: a left-justified text becomes right-justified at the mirrored start",
       {}, Matrix3d::mirrorX(0), true, {-4, 1, 0}, {-1, 1, 0}, 0, 0, 2, 0},
      {"readable in an upright line: a right-justified text becomes left-justified at its mirrored end",
       {i16(72, 2), pt(11, 4, 1)}, Matrix3d::mirrorX(0), true, {-4, 1, 0}, {-4, 1, 0}, 0, 0, 0, 0},
      {"readable, an aligned text runs between its two points the other way",
       {i16(72, 3), pt(11, 4, 1)}, Matrix3d::mirrorX(0), true, {-4, 1, 0}, {-1, 1, 0}, 0, 0, 3, 0},
      {"readable in a level line: a top-aligned text hangs from the bottom now",
       {i16(72, 1), pt(11, 2.5, 1), i16(73, 3)}, scalingXYZ(1, -1, 1), true, {1, -1, 0}, {2.5, -1, 0}, 0, 0,
       1, 1},
  };
  for (const TextMirrorCase& c : cases) {
    SCOPED_TRACE(c.why);
    Database db;
    Groups list = {str(0, L"TEXT"), pt(10, 1, 1), real(40, 1), str(1, L"abc")};
    list.insert(list.end(), c.extra.begin(), c.extra.end());
    Object* t = make(db, list);
    ASSERT_NE(t, nullptr);
    TransformOptions options;
    options.readableText = c.readable;
    ASSERT_TRUE(transformEntity(db, *t, c.m, options));
    EXPECT_THAT(*t->find(10)->point(), Near3(c.start.x, c.start.y, c.start.z));
    if (c.readable) {
      EXPECT_THAT(*t->find(11)->point(), Near3(c.end.x, c.end.y, c.end.z));
    }
    EXPECT_NEAR(t->find(50)->real(), c.rotation, 1e-12);
    EXPECT_EQ(t->find(71)->integer(), c.flags);
    EXPECT_EQ(t->find(72)->integer(), c.horizontal);
    EXPECT_EQ(t->find(73)->integer(), c.vertical);
    EXPECT_THAT(*t->find(210)->point(), Near3(0, 0, 1));
  }
}

TEST(TextMirror, AnInsertsAttributesFollowTheOption) {
  Database db;
  entmake(db, {str(0, L"BLOCK"), str(2, L"B"), pt(10, 0, 0), i16(70, 2)});
  entmake(db, {str(0, L"ATTDEF"), pt(10, 0, 0), real(40, 1), str(1, L""), str(3, L"?"), str(2, L"T")});
  entmake(db, {str(0, L"ENDBLK")});
  entmake(db, {str(0, L"INSERT"), str(2, L"B"), pt(10, 0, 0), i16(66, 1)});
  entmake(db, {str(0, L"ATTRIB"), pt(10, 1, 1), real(40, 1), str(1, L"v"), str(2, L"T"), i16(74, 3)});
  entmake(db, {str(0, L"SEQEND")});
  Object* insert = db.get(db.lastEntity());
  ASSERT_EQ(insert->type(), L"INSERT");
  ASSERT_TRUE(transformEntity(db, *insert, scalingXYZ(1, -1, 1), TransformOptions{true}));
  Object* attrib = db.get(insert->children().front());
  ASSERT_EQ(attrib->type(), L"ATTRIB");
  // Readable in a level line: not upside down, its top alignment (74 = 3) now the bottom (1).
  EXPECT_EQ(attrib->find(71)->integer(), 0);
  EXPECT_EQ(attrib->find(74)->integer(), 1);
  EXPECT_THAT(*attrib->find(10)->point(), Near3(1, -1, 0));
}

// A hatch of one path kept as its group list, with a pattern line and a seed point.
Groups hatchWith(const Groups& path) {
  Groups g = {str(0, L"HATCH"), str(100, L"AcDbHatch"), pt(10, 0, 0, 0), pt(210, 0, 0, 1), str(2, L"ANSI31"),
              i16(70, 0), i16(71, 0), i16(91, 1)};
  g.insert(g.end(), path.begin(), path.end());
  const Groups rest = {i16(97, 0), i16(75, 1), i16(76, 1), real(52, 0), real(41, 1), i16(77, 0), i16(78, 1),
                       real(53, 45), real(43, 1), real(44, 0), real(45, -0.1), real(46, 0.1), i16(79, 2),
                       real(49, 0.25), real(49, -0.125), i16(98, 1), pt2(10, 0.5, 0.5)};
  g.insert(g.end(), rest.begin(), rest.end());
  return g;
}

// The square (0,0) (1,0) (1,1) (0,1), its first side bulged by 0.5.
Groups squarePath() {
  return {i16(92, 2), i16(72, 1), i16(73, 1), i16(93, 4), pt2(10, 0, 0), real(42, 0.5), pt2(10, 1, 0),
          real(42, 0), pt2(10, 1, 1), real(42, 0), pt2(10, 0, 1), real(42, 0)};
}

// The values of a code in order, the points' x and y one after the other.
std::vector<double> valuesOf(const Object& o, int code) {
  std::vector<double> out;
  for (const Group& g : o.body()) {
    if (g.code != code) continue;
    if (g.point()) out.push_back(g.point()->x), out.push_back(g.point()->y);
    else out.push_back(g.real());
  }
  return out;
}

MATCHER_P(NearAll, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (size_t i = 0; i < arg.size(); ++i)
    if (std::fabs(arg[i] - expected[i]) > 1e-9) return false;
  return true;
}

struct HatchCase {
  const char* why;
  Matrix3d m;
  std::vector<double> points;   // 10: the elevation point, the four vertices, the seed
  std::vector<double> bulges;   // 42
  std::vector<double> angles;   // 52 then 53
  std::vector<double> scales;   // 41
  std::vector<double> base, offset, dashes;  // 43 44, 45 46, 49
};

TEST(HatchTransform, APolylinePathItsPatternAndItsSeedsMove) {
  const HatchCase cases[] = {
      {"a quarter turn: (x,y) goes to (-y,x); the pattern turns by 90 degrees with its offset",
       Matrix3d::rotationZ(kPi / 2), {0, 0, 0, 0, 0, 1, -1, 1, -1, 0, -0.5, 0.5}, {0.5, 0, 0, 0}, {90, 135}, {1},
       {0, 1}, {-0.1, -0.1}, {0.25, -0.125}},
      {"mirrored in the Y axis: (x,y) goes to (-x,y), the bulge turns the other way, the pattern "
       "keeps its direction and its offset while its base point is mirrored",
       Matrix3d::mirrorX(0), {0, 0, 0, 0, -1, 0, -1, 1, 0, 1, -0.5, 0.5}, {-0.5, 0, 0, 0}, {0, 45}, {1},
       {-1, 0}, {-0.1, 0.1}, {0.25, -0.125}},
      {"scaled by 2: twice as far, the pattern twice as large: its scale, offset and dashes",
       Matrix3d::scaling(2), {0, 0, 0, 0, 2, 0, 2, 2, 0, 2, 1, 1}, {0.5, 0, 0, 0}, {0, 45}, {2}, {2, 0},
       {-0.2, 0.2}, {0.5, -0.25}},
  };
  for (const HatchCase& c : cases) {
    SCOPED_TRACE(c.why);
    Database db;
    Object* h = make(db, hatchWith(squarePath()));
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(transformEntity(db, *h, c.m));
    EXPECT_THAT(valuesOf(*h, 10), NearAll(c.points));
    EXPECT_THAT(valuesOf(*h, 42), NearAll(c.bulges));
    std::vector<double> angles = valuesOf(*h, 52);
    for (double a : valuesOf(*h, 53)) angles.push_back(a);
    EXPECT_THAT(angles, NearAll(c.angles));
    EXPECT_THAT(valuesOf(*h, 41), NearAll(c.scales));
    std::vector<double> base = valuesOf(*h, 43), offset = valuesOf(*h, 45);
    base.push_back(valuesOf(*h, 44).at(0)), offset.push_back(valuesOf(*h, 46).at(0));
    EXPECT_THAT(base, NearAll(c.base));
    EXPECT_THAT(offset, NearAll(c.offset));
    EXPECT_THAT(valuesOf(*h, 49), NearAll(c.dashes));
    EXPECT_THAT(*h->find(210)->point(), Near3(0, 0, 1));
  }
}

struct EdgeCase {
  const char* why;
  Groups edge;
  Matrix3d m;
  std::vector<double> points;  // the edge's 10 (and 11)
  double size, start, end;     // 40, 50, 51
  int ccw;                     // 73
};

TEST(HatchTransform, ArcAndEllipseEdgesKeepTheirEndsInOrder) {
  // An arc edge: centre (1,0), radius 1, counter-clockwise from 0 to 90 degrees: (2,0) to (1,1).
  const Groups arc = {i16(72, 2), pt2(10, 1, 0), real(40, 1), real(50, 0), real(51, 90), i16(73, 1)};
  // An ellipse edge: centre (0,0), major axis (2,0), ratio 0.5, from (2,0) at 0 to (0,1) at 90.
  const Groups ellipse = {i16(72, 3), pt2(10, 0, 0), pt2(11, 2, 0), real(40, 0.5), real(50, 0), real(51, 90),
                          i16(73, 1)};
  const EdgeCase cases[] = {
      {"an arc turned a quarter: centre (0,1), from (0,2) at 90 to (-1,1) at 180", arc,
       Matrix3d::rotationZ(kPi / 2), {0, 1}, 1, 90, 180, 1},
      {"an arc mirrored in the Y axis runs clockwise from (-2,0) to (-1,1): measured clockwise from "
       "the centre (-1,0) those are at 180 and 270",
       arc, Matrix3d::mirrorX(0), {-1, 0}, 1, 180, 270, 0},
      {"an arc scaled by 2: centre (2,0), radius 2, the same angles", arc, Matrix3d::scaling(2), {2, 0}, 2, 0, 90,
       1},
      {"an ellipse mirrored in the Y axis: the axis (-2,0); clockwise, the minor axis is (0,1) and "
       "the parameters 0 and 90 still give the images (-2,0) and (0,1) in order",
       ellipse, Matrix3d::mirrorX(0), {0, 0, -2, 0}, 0.5, 0, 90, 0},
      {"an ellipse turned a quarter: its axis (0,2), the parameters kept", ellipse, Matrix3d::rotationZ(kPi / 2),
       {0, 0, 0, 2}, 0.5, 0, 90, 1},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.why);
    Database db;
    // The edge closed by a line back from its end, as a boundary path.
    Groups path = {i16(92, 1), i16(93, 1)};
    path.insert(path.end(), c.edge.begin(), c.edge.end());
    Object* h = make(db, hatchWith(path));
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(transformEntity(db, *h, c.m));
    std::vector<double> points = valuesOf(*h, 10);
    points.erase(points.begin(), points.begin() + 2);  // the elevation point
    points.resize(2);                                  // before the seed
    for (double v : valuesOf(*h, 11)) points.push_back(v);
    EXPECT_THAT(points, NearAll(c.points));
    EXPECT_NEAR(valuesOf(*h, 40).at(0), c.size, 1e-9);
    EXPECT_NEAR(valuesOf(*h, 50).at(0), c.start, 1e-9);
    EXPECT_NEAR(valuesOf(*h, 51).at(0), c.end, 1e-9);
    EXPECT_EQ(h->find(73)->integer(), c.ccw);  // the edge's, the first 73 of this hatch
  }
}

TEST(HatchTransform, AnUnevenScaleIsRefusedAndLeavesTheHatch) {
  Database db;
  Object* h = make(db, hatchWith(squarePath()));
  const Groups before = h->body();
  std::string why;
  EXPECT_FALSE(transformEntity(db, *h, scalingXYZ(2, 1, 1), TransformOptions{}, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(h->body().size(), before.size());
  EXPECT_THAT(valuesOf(*h, 10), NearAll(std::vector<double>{0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0.5, 0.5}));
}

TEST(KeptTypeExtents, HatchesSplinesAndConstructionLines) {
  Database db;
  Extents box;
  // The square's first side (0,0) to (1,0) bulged by 0.5: the arc turns left about a centre
  // above the side, so it sags below it by bulge * half the chord, 0.25. The seed point is no
  // part of the boundary.
  ASSERT_TRUE(entityExtents(db, *make(db, hatchWith(squarePath())), box));
  EXPECT_THAT(box.min, Near3(0, -0.25, 0));
  EXPECT_THAT(box.max, Near3(1, 1, 0));

  // An arc edge from (2,0) to (1,1) about (1,0), and the line back: the quarter's box.
  const Groups quarterPath = {i16(92, 1), i16(93, 2), i16(72, 2), pt2(10, 1, 0), real(40, 1), real(50, 0),
                              real(51, 90), i16(73, 1), i16(72, 1), pt2(10, 1, 1), pt2(11, 2, 0)};
  ASSERT_TRUE(entityExtents(db, *make(db, hatchWith(quarterPath)), box));
  EXPECT_THAT(box.min, Near3(1, 0, 0));
  EXPECT_THAT(box.max, Near3(2, 1, 0));

  // A spline lies among its control points; its tangents are directions, no points.
  Object* spline = make(db, {str(0, L"SPLINE"), i16(71, 2), pt(12, 50, 50), pt(10, 0, 0), pt(10, 1, 2),
                             pt(10, 3, 0)});
  ASSERT_TRUE(entityExtents(db, *spline, box));
  EXPECT_THAT(box.min, Near3(0, 0, 0));
  EXPECT_THAT(box.max, Near3(3, 2, 0));

  // A ray's direction (11) is no point either.
  Object* ray = make(db, {str(0, L"RAY"), pt(10, 5, 5), pt(11, 1, 0)});
  ASSERT_TRUE(entityExtents(db, *ray, box));
  EXPECT_THAT(box.min, Near3(5, 5, 0));
  EXPECT_THAT(box.max, Near3(5, 5, 0));
}

}  // namespace
}  // namespace zyn::db
