// KxMakeABlock, KxInsertABlock and KxCreateGroup from C++: block contents, the clones' own
// extension dictionaries, failures taken back, groups' members in set order. What LISP sees of
// them is in scenario toolkit_sibling_data.lsp.
#include <gtest/gtest.h>

#include <vector>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "acedss.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbdict.h"
#include "dbgroup.h"
#include "dbsymtb.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

class BlocksGroupsTest : public ToolkitTest {
 protected:
  // A line made by entmake (in paper space with paper), as its handle.
  CKxEntity line(double y, bool paper = false) {
    const std::string space = paper ? " (67 . 1)" : "";
    EXPECT_EQ(eval("(progn (entmake '((0 . \"LINE\")" + space + " (10 0.0 " + std::to_string(y) + " 0.0) (11 1.0 " +
                   std::to_string(y) + " 0.0))) (princ))"),
              "");
    CKxEntity e;
    EXPECT_TRUE(e.LastEnt());
    return e;
  }
  // A selection set of the entities in that order (the caller frees it).
  void setOf(const std::vector<CKxEntity*>& entities, ads_name ss) {
    ss[0] = ss[1] = 0;
    for (CKxEntity* e : entities) ASSERT_EQ(acedSSAdd(*e, ss[0] ? ss : nullptr, ss), RTNORM);
  }
  // The ids of the entities of block name, in order; empty when there is no such block.
  std::vector<AcDbObjectId> blockEntities(const wchar_t* name) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* table = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, record, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    record->close();
    return ids;
  }
  bool isErased(CKxEntity& e) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, e.GetObjectId(), AcDb::kForRead, true) != Acad::eOk) return false;
    const bool erased = object->isErased();
    object->close();
    return erased;
  }
};

TEST_F(BlocksGroupsTest, OnlyEntitiesOfTheFirstEntitysOwnerAreCloned) {
  CKxEntity m1 = line(0), p1 = line(1, true), m2 = line(2);
  ads_name ss;
  setOf({&m1, &p1, &m2}, ss);
  EXPECT_TRUE(KxMakeABlock(L"MIXED", AcGePoint3d(0, 0, 0), ss, false, false));
  EXPECT_EQ(blockEntities(L"MIXED").size(), 2u);  // the paper-space line is left out
  EXPECT_FALSE(isErased(m1));
  int32_t length = 0;
  EXPECT_EQ(acedSSLength(ss, &length), RTNORM);  // the set is still the caller's
  EXPECT_EQ(length, 3);
  acedSSFree(ss);
}

TEST_F(BlocksGroupsTest, ClonesCarryTheirOwnCopiesOfXdataAndRecords) {
  CKxEntity source = line(0);
  resbuf* items = acutBuildList(1000, L"x", 0);
  ASSERT_TRUE(source.SetXData(L"APP", items));
  resbuf* record = acutBuildList(1, L"r", 0);
  ASSERT_TRUE(source.SetXRecord(L"KEY", record));
  ads_name ss;
  setOf({&source}, ss);
  ASSERT_TRUE(KxMakeABlock(L"CARRY", AcGePoint3d(0, 0, 0), ss, false, false));
  acedSSFree(ss);
  const std::vector<AcDbObjectId> ids = blockEntities(L"CARRY");
  ASSERT_EQ(ids.size(), 1u);
  CKxEntity clone(ids[0]);
  resbuf* read = clone.GetXRecord(L"KEY");
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->resval.rstring, L"r");
  acutRelRb(read);
  read = clone.GetXData(L"APP");
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->rbnext->resval.rstring, L"x");
  acutRelRb(read);
  // A record changed on the clone leaves the source's as it was: the dictionaries are two.
  resbuf* other = acutBuildList(1, L"changed", 0);
  ASSERT_TRUE(clone.SetXRecord(L"KEY", other));
  read = source.GetXRecord(L"KEY");
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->resval.rstring, L"r");
  acutRelRb(read);
  acutRelRb(other);
  acutRelRb(record);
  acutRelRb(items);
}

TEST_F(BlocksGroupsTest, AFailingEraseTakesTheBlockBackAndLeavesTheEntities) {
  CKxEntity a = line(0), b = line(1);
  ads_name ss;
  setOf({&a, &b}, ss);
  // b held open elsewhere: its erase cannot open it for write.
  AcDbEntity* held = b.OpenAcDbEntity(AcDb::kForRead);
  EXPECT_FALSE(KxMakeABlock(L"HALF", AcGePoint3d(0, 0, 0), ss, true, true));
  held->close();
  EXPECT_TRUE(blockEntities(L"HALF").empty());
  EXPECT_FALSE(isErased(a));  // erased before b failed, then brought back
  EXPECT_FALSE(isErased(b));
  CKxEntity last;
  ASSERT_TRUE(last.LastEnt());
  EXPECT_TRUE(last == b);  // no reference was added
  // The name is free again.
  EXPECT_TRUE(KxMakeABlock(L"HALF", AcGePoint3d(0, 0, 0), ss, false, false));
  acedSSFree(ss);
}

TEST_F(BlocksGroupsTest, AnUnreadableSetIsReportedAndNotFreed) {
  const ads_name none = {0, 0};
  printed();
  EXPECT_FALSE(KxMakeABlock(L"NONE", AcGePoint3d(0, 0, 0), none, true, true));
  EXPECT_NE(printed().find("Invalid selection set."), std::string::npos);
  EXPECT_TRUE(blockEntities(L"NONE").empty());
}

TEST_F(BlocksGroupsTest, AGroupHoldsTheSetsEntitiesInSetOrder) {
  CKxEntity a = line(0), b = line(1), c = line(2);
  ads_name ss;
  setOf({&b, &c, &a}, ss);
  ASSERT_TRUE(KxCreateGroup(L"ORDER", ss));
  acedSSFree(ss);
  AcDbDictionary* groups = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(groups, AcDb::kForRead), Acad::eOk);
  AcDbGroup* group = nullptr;
  ASSERT_EQ(groups->getAt(L"ORDER", group, AcDb::kForRead), Acad::eOk);
  groups->close();
  AcDbObjectIdArray ids;
  EXPECT_EQ(group->allEntityIds(ids), 3u);
  ACHAR* description = group->description();
  EXPECT_STREQ(description, L"ORDER");
  acdbFree(description);
  group->close();
  ASSERT_EQ(ids.length(), 3);
  EXPECT_TRUE(ids[0] == b.GetObjectId());
  EXPECT_TRUE(ids[1] == c.GetObjectId());
  EXPECT_TRUE(ids[2] == a.GetObjectId());
}

TEST_F(BlocksGroupsTest, ALongGroupNameIsKeptWholeAsTheDescription) {
  const std::wstring name(120, L'G');  // beyond the 80 characters of a fixed buffer
  const ads_name none = {0, 0};
  ASSERT_TRUE(KxCreateGroup(name.c_str(), none));
  AcDbDictionary* groups = nullptr;
  acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(groups, AcDb::kForRead);
  AcDbGroup* group = nullptr;
  ASSERT_EQ(groups->getAt(name.c_str(), group, AcDb::kForRead), Acad::eOk);
  groups->close();
  ACHAR* description = group->description();
  EXPECT_EQ(std::wstring(description), name);
  acdbFree(description);
  group->close();
}

// The selection set's front-ends: a null set makes no block and calls nothing; the anonymous
// block replaces its lines by one reference at the base point, scale 1 and rotation 0; a block
// without insert and erase adds only the definition; a null set's group is an empty group.
TEST_F(BlocksGroupsTest, TheSetsFrontEndsPassTheirSetOn) {
  CKxSelSet none;
  EXPECT_FALSE(none.MakeBlock(L"NONE", AcGePoint3d(0, 0, 0), true, true));
  EXPECT_FALSE(none.MakeAnonymousBlk(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(blockEntities(L"NONE").empty()) << "no block for a null set";

  CKxEntity a = line(0), b = line(1);
  ads_name ss;
  setOf({&a, &b}, ss);
  CKxSelSet kept(ss, false);
  EXPECT_TRUE(kept.MakeBlock(L"KEPT", AcGePoint3d(0, 0, 0), false, false));
  EXPECT_EQ(blockEntities(L"KEPT").size(), 2u) << "the definition holds both lines";
  EXPECT_FALSE(isErased(a));
  EXPECT_FALSE(isErased(b));
  EXPECT_EQ(eval("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\"") << "no reference was inserted";

  EXPECT_TRUE(kept.MakeAnonymousBlk(AcGePoint3d(5, 6, 0)));
  EXPECT_TRUE(isErased(a));
  EXPECT_TRUE(isErased(b));
  EXPECT_EQ(eval("(mapcar '(lambda (c) (cdr (assoc c (entget (entlast))))) '(0 10 41 42 50))"),
            "(\"INSERT\" (5.0 6.0 0.0) 1.0 1.0 0.0)");
  EXPECT_EQ(eval("(wcmatch (cdr (assoc 2 (entget (entlast)))) \"`*U*\")"), "T") << "an anonymous block";
  acedSSFree(ss);

  EXPECT_TRUE(none.MakeGroup(L"EMPTY"));
  EXPECT_TRUE(none.MakeAnonymousGrp());
  AcDbDictionary* groups = nullptr;
  acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(groups, AcDb::kForRead);
  AcDbGroup* group = nullptr;
  ASSERT_EQ(groups->getAt(L"EMPTY", group, AcDb::kForRead), Acad::eOk);
  groups->close();
  AcDbObjectIdArray ids;
  EXPECT_EQ(group->allEntityIds(ids), 0u);
  group->close();
}

}  // namespace
}  // namespace zyn::test
