// Block records made through the object interface, references to them, a database of the
// toolkit's own, and points between the UCS and the WCS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acdbads.h"
#include "acedads.h"
#include "acutads.h"
#include "dbxutil.h"
#include "object_test_support.h"
#include "test_support.h"

namespace zyn {
namespace {

// Adds a block record with one line to the working drawing; its id, or null.
AcDbObjectId defineBlock(const wchar_t* name, const AcGePoint3d& origin) {
  AcDbBlockTable* table = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return {};
  auto* record = new AcDbBlockTableRecord;
  record->setName(name);
  record->setOrigin(origin);
  AcDbObjectId id;
  Acad::ErrorStatus es = table->add(id, record);
  table->close();
  if (es != Acad::eOk) {
    delete record;
    return {};
  }
  auto* line = new AcDbLine({0, 0, 0}, {1, 1, 0});
  if (record->appendAcDbEntity(line) == Acad::eOk) line->close();
  else delete line;
  record->close();
  return id;
}

TEST(Blocks, ABlockDefinedAndInsertedIsWhatLispSees) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbObjectId block = defineBlock(L"DOOR", {5, 5, 0});
  ASSERT_FALSE(block.isNull());
  EXPECT_EQ(h.eval1("(cdr (assoc 10 (tblsearch \"block\" \"DOOR\")))"), "(5.0 5.0 0.0)");
  EXPECT_EQ(h.eval1("(cdr (assoc 0 (entget (cdr (assoc -2 (tblsearch \"block\" \"DOOR\"))))))"), "\"LINE\"");
  EXPECT_EQ(h.eval1("(ssget \"X\")"), "nil") << "the block's line is not in model space";

  auto* ref = new AcDbBlockReference({10, 0, 0}, block);
  ASSERT_EQ(ref->setRotation(0.5), Acad::eOk);
  ASSERT_EQ(ref->setScaleFactors(AcGeScale3d(2, 3, 1)), Acad::eOk);
  EXPECT_EQ(ref->setScaleFactors(AcGeScale3d(0, 1, 1)), Acad::eInvalidInput);
  EXPECT_EQ(ref->blockTableRecord(), block);
  ASSERT_FALSE(test::appendToModelSpace(ref).isNull());
  EXPECT_EQ(h.eval1("(cdr (assoc 2 (entget (entlast))))"), "\"DOOR\"");
  EXPECT_EQ(h.eval1("(cdr (assoc 41 (entget (entlast))))"), "2.0");
  EXPECT_EQ(h.eval1("(cdr (assoc 42 (entget (entlast))))"), "3.0");
  EXPECT_EQ(h.eval1("(cdr (assoc 50 (entget (entlast))))"), "0.5");

  // A name already defined is refused and the record stays the caller's.
  EXPECT_TRUE(defineBlock(L"door", {0, 0, 0}).isNull());
  // *U makes an anonymous block of the next free number.
  AcDbObjectId anonymous = defineBlock(L"*U", {0, 0, 0});
  ASSERT_FALSE(anonymous.isNull());
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, anonymous, AcDb::kForRead), Acad::eOk);
  const ACHAR* name = nullptr;
  record->getName(name);
  EXPECT_EQ(std::wstring(name).substr(0, 2), L"*U");
  EXPECT_TRUE(record->isAnonymous());
  EXPECT_FALSE(record->isLayout());
  EXPECT_TRUE(record->hasEntities());
  record->close();
}

TEST(Blocks, AModelSpaceWalkSkipsErasedEntitiesAndSeesTheirClasses) {
  test::ModuleHost h(test::quietOptions(), false);
  test::appendToModelSpace(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbObjectId erased = test::appendToModelSpace(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1));
  test::appendToModelSpace(new AcDbText({0, 0, 0}, L"文字", AcDbObjectId::kNull, 2.5, 0));
  ASSERT_NE(h.eval1("(entmake '((0 . \"LWPOLYLINE\") (90 . 2) (10 0 0) (10 1 1)))"), "nil");
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, erased, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(o->erase(), Acad::eOk);
  o->close();

  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getBlockTable(table), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead), Acad::eOk);
  table->close();
  AcDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(space->newIterator(it, true, true), Acad::eOk);
  std::wstring seen;
  for (it->start(true, true); !it->done(); it->step(true, true)) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(it->getEntity(e, AcDb::kForRead, false), Acad::eOk);
    seen += std::wstring(e->isA()->dxfName()) + L"/" + e->isA()->name() + L" ";
    e->close();
  }
  delete it;
  space->close();
  EXPECT_EQ(seen, L"LINE/AcDbLine TEXT/AcDbText LWPOLYLINE/AcDbPolyline ");
}

TEST(Blocks, EntitiesDeepClonedIntoABlockReplacedByItsReference) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbObjectIdArray sources;
  sources.append(test::appendToModelSpace(new AcDbLine({0, 0, 0}, {4, 0, 0})));
  ASSERT_NE(h.eval1("(entmake '((0 . \"POLYLINE\") (66 . 1) (10 0 0 0))) (entmake '((0 . \"VERTEX\") (10 0 0 0))) "
                    "(entmake '((0 . \"VERTEX\") (10 1 1 0))) (entmake '((0 . \"SEQEND\")))"),
            "nil");
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId polyline;
  ASSERT_EQ(acdbGetObjectId(polyline, last), Acad::eOk);
  sources.append(polyline);
  ads_name firstVertex, vertexName;
  ASSERT_EQ(acdbEntNext(last, firstVertex), RTNORM);
  ASSERT_EQ(acdbEntNext(firstVertex, vertexName), RTNORM);
  AcDbObjectId secondVertex;
  ASSERT_EQ(acdbGetObjectId(secondVertex, vertexName), Acad::eOk);

  AcDbObjectId block = defineBlock(L"PAIR", {0, 0, 0});
  ASSERT_FALSE(block.isNull());
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbIdMapping map;
  EXPECT_EQ(db->deepCloneObjects(sources, db->modelSpaceId(), map), Acad::eOk);
  ASSERT_EQ(map.length(), 2 + 3) << "the two entities, the polyline's two vertices and its end";
  AcDbIdMapping intoBlock;
  ASSERT_EQ(db->deepCloneObjects(sources, block, intoBlock), Acad::eOk);
  int primaries = 0;
  AcDbIdMappingIter it(intoBlock);
  for (it.start(); !it.done(); it.next()) {
    AcDbIdPair pair;
    ASSERT_TRUE(it.getMap(pair));
    if (!pair.isPrimary()) continue;
    ++primaries;
    AcDbObject* source = nullptr;
    ASSERT_EQ(acdbOpenObject(source, pair.key(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(source->erase(), Acad::eOk);
    source->close();
    AcDbEntity* copy = nullptr;
    ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(copy->ownerId(), block);
    copy->close();
  }
  EXPECT_EQ(primaries, 2);
  // The block holds the line it was defined with, then the two copies (the polyline with its
  // vertices), as entget lists them.
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, block, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* walk = nullptr;
  ASSERT_EQ(record->newIterator(walk), Acad::eOk);
  std::vector<std::string> types;
  for (; !walk->done(); walk->step()) {
    AcDbObjectId id;
    walk->getEntityId(id);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    resbuf value{};
    value.restype = RTENAME;
    value.resval.rlname[0] = name[0];
    value.resval.rlname[1] = name[1];
    ASSERT_EQ(acedPutSym(L"e", &value), RTNORM);
    types.push_back(h.eval1("(cdr (assoc 0 (entget e)))"));
  }
  delete walk;
  record->close();
  EXPECT_EQ(types, (std::vector<std::string>{"\"LINE\"", "\"LINE\"", "\"POLYLINE\""}));
  // The copy of the source's second vertex, found through the map.
  AcDbIdPair vertex;
  vertex.setKey(secondVertex);
  ASSERT_TRUE(intoBlock.compute(vertex));
  EXPECT_FALSE(vertex.isPrimary());
  AcDbObject* copied = nullptr;
  ASSERT_EQ(acdbOpenObject(copied, vertex.value(), AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(copied->isA()->dxfName(), L"VERTEX");
  copied->close();
  ads_name copyName;
  ASSERT_EQ(acdbGetAdsName(copyName, vertex.value()), Acad::eOk);
  resbuf* data = acdbEntGet(copyName);
  ASSERT_NE(data, nullptr);
  bool found = false;
  for (resbuf* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 10) found = rb->resval.rpoint[0] == 1.0 && rb->resval.rpoint[1] == 1.0;
  acutRelRb(data);
  EXPECT_TRUE(found) << "the copy of the second vertex is at (1, 1)";
  // Model space keeps the first clones; the sources are gone.
  EXPECT_EQ(h.eval1("(sslength (ssget \"X\"))"), "2");
  AcDbIdMapping none;
  EXPECT_EQ(db->deepCloneObjects(sources, db->layerTableId(), none), Acad::eInvalidInput);
  EXPECT_EQ(none.length(), 0);
}

TEST(Databases, ADatabaseOfItsOwnKeepsItsRecordsApart) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbDatabase other;
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(other.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbLayerTableRecord;
  record->setName(L"ELSEWHERE");
  AcDbObjectId id;
  ASSERT_EQ(table->add(id, record), Acad::eOk);
  record->close();
  table->close();
  EXPECT_EQ(id.database(), &other);
  EXPECT_EQ(h.eval1("(tblsearch \"layer\" \"ELSEWHERE\")"), "nil") << "the working drawing has no such layer";

  AcDbLayerTableRecord* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk) << "an id knows its drawing";
  EXPECT_EQ(opened->database(), &other);
  opened->close();
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getLayerTable(table), Acad::eOk);
  EXPECT_FALSE(table->has(L"ELSEWHERE"));
  EXPECT_FALSE(table->has(id));
  table->close();
}

TEST(Coordinates, UcsPointsAndDirectionsBecomeWorldOnes) {
  test::ModuleHost h(test::quietOptions(), false);
  // A UCS turned a quarter turn about Z with its origin at (10, 0).
  h.eval1("(command \"ucs\" \"o\" '(10 0 0) \"ucs\" \"z\" 90)");
  ads_point x = {1, 0, 0}, out = {0, 0, 0};
  ASSERT_TRUE(acdbUcs2Wcs(x, out, true));
  EXPECT_NEAR(out[0], 0, 1e-12) << "the UCS x axis points along the world y axis";
  EXPECT_NEAR(out[1], 1, 1e-12);
  ASSERT_TRUE(acdbUcs2Wcs(x, out, false));
  EXPECT_NEAR(out[0], 10, 1e-12) << "a point also moves by the origin";
  EXPECT_NEAR(out[1], 1, 1e-12);
  ads_point back = {0, 0, 0};
  ASSERT_TRUE(acdbWcs2Ucs(out, back, false));
  EXPECT_NEAR(back[0], 1, 1e-12);
  EXPECT_NEAR(back[1], 0, 1e-12);
}

}  // namespace
}  // namespace zyn
