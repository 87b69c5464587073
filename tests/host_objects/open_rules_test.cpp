// Opening objects by id: one writer or many readers, erased objects only when asked for,
// upgrading a read open, and what a read open may not change.
#include <gtest/gtest.h>

#include "acdbads.h"
#include "acestext.h"
#include "object_test_support.h"
#include "test_support.h"

namespace zyn {
namespace {

TEST(OpenRules, OneWriterOrManyReaders) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbObjectId id = test::appendToModelSpace(new AcDbLine({0, 0, 0}, {10, 0, 0}));
  ASSERT_FALSE(id.isNull());

  AcDbEntity* writer = nullptr;
  ASSERT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eOk);
  AcDbEntity* second = nullptr;
  EXPECT_EQ(acdbOpenObject(second, id, AcDb::kForWrite), Acad::eWasOpenForWrite) << "a second writer";
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(acdbOpenObject(second, id, AcDb::kForRead), Acad::eWasOpenForWrite) << "a reader beside a writer";
  AcDbEntity* notify = nullptr;
  EXPECT_EQ(acdbOpenObject(notify, id, AcDb::kForNotify), Acad::eOk) << "notify opens whatever the state";
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(notify->close(), Acad::eOk);
  EXPECT_EQ(writer->close(), Acad::eOk);

  AcDbEntity *r1 = nullptr, *r2 = nullptr;
  ASSERT_EQ(acdbOpenObject(r1, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(r2, id, AcDb::kForRead), Acad::eOk) << "readers share";
  EXPECT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eWasOpenForRead) << "a writer beside readers";
  EXPECT_EQ(r1->upgradeOpen(), Acad::eWasOpenForRead) << "upgrading while another reader has it";
  EXPECT_EQ(r2->close(), Acad::eOk);
  EXPECT_EQ(r1->setColorIndex(1), Acad::eNotOpenForWrite) << "a read open changes nothing";
  EXPECT_EQ(r1->colorIndex(), 256);
  ASSERT_EQ(r1->upgradeOpen(), Acad::eOk) << "the only reader may upgrade";
  EXPECT_TRUE(r1->isWriteEnabled());
  EXPECT_EQ(r1->setColorIndex(1), Acad::eOk);
  EXPECT_EQ(acdbOpenObject(r2, id, AcDb::kForRead), Acad::eWasOpenForWrite) << "the upgraded open is a writer";
  EXPECT_EQ(r1->close(), Acad::eOk);
  EXPECT_EQ(h.eval1("(cdr (assoc 62 (entget (entlast))))"), "1");

  // A view deleted instead of closed still ends its open.
  ASSERT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eOk);
  delete writer;
  ASSERT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(writer->close(), Acad::eOk);
}

TEST(OpenRules, ErasedObjectsOpenOnlyWhenAskedFor) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbObjectId id = test::appendToModelSpace(new AcDbPoint({1, 2, 0}));
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(o->erase(), Acad::eNotOpenForWrite);
  ASSERT_EQ(o->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(o->erase(), Acad::eOk);
  EXPECT_EQ(o->erase(), Acad::eWasErased) << "erasing twice";
  o->close();

  EXPECT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(o, nullptr);
  ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_TRUE(o->isErased());
  EXPECT_EQ(h.eval1("(entlast)"), "nil") << "LISP no longer sees it";
  ASSERT_EQ(o->erase(false), Acad::eOk) << "brought back";
  o->close();
  EXPECT_EQ(h.eval1("(cdr (assoc 0 (entget (entlast))))"), "\"POINT\"");
}

TEST(OpenRules, IdsNamesAndClasses) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbObject* o = nullptr;
  EXPECT_EQ(acdbOpenObject(o, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
  ASSERT_NE(h.eval1("(entmake '((0 . \"CIRCLE\") (10 1 1 0) (40 . 2.0)))"), "nil");

  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  ads_name back;
  ASSERT_EQ(acdbGetAdsName(back, id), Acad::eOk);
  EXPECT_EQ(back[0], last[0]);
  EXPECT_EQ(back[1], last[1]);

  AcDbLine* notALine = nullptr;
  EXPECT_EQ(acdbOpenObject(notALine, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
  AcDbObject* again = nullptr;
  ASSERT_EQ(acdbOpenObject(again, id, AcDb::kForWrite), Acad::eOk) << "the refused typed open left nothing open";
  again->close();

  AcDbCircle* circle = nullptr;
  ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(circle->isA()->dxfName(), L"CIRCLE");
  EXPECT_STREQ(circle->isA()->name(), L"AcDbCircle");
  EXPECT_EQ(circle->radius(), 2.0);
  EXPECT_EQ(circle->center(), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(circle->objectId(), id);
  EXPECT_EQ(circle->ownerId(), acdbHostApplicationServices()->workingDatabase()->modelSpaceId());
  EXPECT_EQ(circle->database(), acdbHostApplicationServices()->workingDatabase());
  AcDbExtents box;
  ASSERT_EQ(circle->getGeomExtents(box), Acad::eOk);
  EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -1, 0));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(3, 3, 0));
  circle->close();

  EXPECT_STREQ(acadErrorStatusText(Acad::eOk), L"eOk");
  EXPECT_STREQ(acadErrorStatusText(Acad::eWasOpenForWrite), L"eWasOpenForWrite");
}

TEST(OpenRules, ATransientLineMeetsADrawingEntity) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbObjectId id = test::appendToModelSpace(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 5));
  AcDbEntity* circle = nullptr;
  ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eOk);
  // A segment through the centre crosses the circle twice; one that ends inside it once.
  struct Case {
    AcGePoint3d a, b;
    int hits;
  } cases[] = {{{-10, 0, 0}, {10, 0, 0}, 2}, {{0, 0, 0}, {10, 0, 0}, 1}, {{6, -1, 0}, {6, 1, 0}, 0}};
  for (const Case& c : cases) {
    AcDbLine segment(c.a, c.b);
    AcGePoint3dArray points;
    ASSERT_EQ(segment.intersectWith(circle, AcDb::kOnBothOperands, points, 0, 0), Acad::eOk);
    EXPECT_EQ(points.length(), c.hits) << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
    for (int i = 0; i < points.length(); ++i) EXPECT_NEAR(points[i].distanceTo({0, 0, 0}), 5, 1e-9);
  }
  // A transient entity's extents come from its own groups; it is open for write from the
  // start and cannot be closed, only deleted by its owner.
  AcDbLine segment({1, 5, 0}, {-2, 3, 0});
  EXPECT_TRUE(segment.isWriteEnabled());
  EXPECT_EQ(segment.close(), Acad::eNotInDatabase);
  AcDbExtents box;
  ASSERT_EQ(segment.getGeomExtents(box), Acad::eOk);
  EXPECT_EQ(box.minPoint(), AcGePoint3d(-2, 3, 0));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 5, 0));
  circle->close();
}

}  // namespace
}  // namespace zyn
