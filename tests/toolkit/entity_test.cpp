// CKxAdsName and CKxEntity: names as values, and the entity operations through the host.
#include <gtest/gtest.h>

#include <memory>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

class EntityTest : public ToolkitTest {
 protected:
  // A line of model space drawn by the host's LINE command, as its handle.
  CKxEntity drawLine(const std::string& from, const std::string& to) {
    EXPECT_EQ(eval("(progn (command \"line\" '" + from + " '" + to + " \"\") (princ))"), "");
    CKxEntity line;
    EXPECT_TRUE(line.LastEnt());
    return line;
  }
};

TEST_F(EntityTest, NamesCompareByBothWords) {
  const ads_name a = {1, 2}, b = {1, 3}, zero = {0, 0}, secondOnly = {0, 5};
  const CKxAdsName na(a), nb(b);
  EXPECT_EQ(na == a, 1);
  EXPECT_EQ(na == b, 0);  // equal first words, different second words
  EXPECT_EQ(na == nb, 0);
  EXPECT_EQ(na != b, 1);
  EXPECT_EQ(na != nb, na != b);  // the by-value form agrees with the ads_name form
  EXPECT_EQ(na != CKxAdsName(a), 0);
  EXPECT_EQ(!CKxAdsName(), 1);
  EXPECT_EQ(!CKxAdsName(zero), 1);
  EXPECT_EQ(!CKxAdsName(secondOnly), 0);  // null only when both words are zero
  CKxAdsName assigned;
  assigned = b;
  EXPECT_EQ(assigned == nb, 1);
  assigned = na;
  EXPECT_EQ(assigned == a, 1);
}

TEST_F(EntityTest, AHandlePassesAsAnEntityName) {
  CKxEntity line = drawLine("(0 0)", "(3 4)");
  resbuf* data = acdbEntGet(line);  // through the conversion to the name's first word
  ASSERT_NE(data, nullptr);
  acutRelRb(data);
  CKxEntity copy(line);
  EXPECT_EQ(copy == line, 1);
  EXPECT_EQ(!line, 0);
}

TEST_F(EntityTest, IdsAndNamesConvertBothWays) {
  CKxEntity line = drawLine("(0 0)", "(3 4)");
  const AcDbObjectId id = line.GetObjectId();
  ASSERT_FALSE(id.isNull());
  CKxEntity fromId(id);
  EXPECT_EQ(fromId == line, 1);
  printed();
  CKxEntity fromNull(AcDbObjectId::kNull);  // a caller's error: reported, the handle stays null
  EXPECT_EQ(!fromNull, 1);
  EXPECT_NE(printed().find("objId!=AcDbObjectId::kNull"), std::string::npos);
  CKxEntity bogus;
  const ads_name nothing = {123456789, 0};
  bogus = nothing;
  EXPECT_TRUE(bogus.GetObjectId().isNull());
}

TEST_F(EntityTest, IsAComparesTheDxfNameWithoutCase) {
  CKxEntity line = drawLine("(0 0)", "(3 4)");
  EXPECT_TRUE(line.IsA(L"LINE"));
  EXPECT_TRUE(line.IsA(L"line"));
  EXPECT_TRUE(line.IsA(L"Line"));
  EXPECT_FALSE(line.IsA(L"CIRCLE"));
  EXPECT_FALSE(line.IsA(L"LIN"));
  EXPECT_FALSE(CKxEntity().IsA(L"LINE"));  // no entity to open
  // Each test closed what it opened: the line opens for write now.
  AcDbEntity* open = line.OpenAcDbEntity(AcDb::kForWrite);
  ASSERT_NE(open, nullptr);
  open->close();
}

TEST_F(EntityTest, OpenFailuresAreReported) {
  CKxEntity line = drawLine("(0 0)", "(3 4)");
  AcDbEntity* open = line.OpenAcDbEntity(AcDb::kForRead);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(AcDbLine::cast(open) != nullptr);
  open->close();
  ASSERT_EQ(acdbEntDel(line), RTNORM);
  printed();
  EXPECT_EQ(line.OpenAcDbEntity(AcDb::kForRead), nullptr);  // erased entities are not opened
  EXPECT_EQ(printed(), "acdbOpenObject failed with error eWasErased.\n");
  CKxEntity bogus;
  const ads_name nothing = {0x1234, 0x56};
  bogus = nothing;
  EXPECT_EQ(bogus.OpenAcDbEntity(AcDb::kForRead), nullptr);
  const std::string message = printed();
  EXPECT_EQ(message.rfind("Either acdbGetObjectId or ads_entsel failed: Entity name <1234,56>, error ", 0), 0u)
      << message;
}

TEST_F(EntityTest, TheEntityListGoesToTheChainHandle) {
  CKxEntity line = drawLine("(1 2)", "(3 4)");
  EXPECT_TRUE(leavesNothingLive([&] {
    CKxResbuf data;  // releases what it is given
    ASSERT_TRUE(line.GetResbuf(data));
    wchar_t type[16] = L"";
    data.GetDxfData(0, type);
    EXPECT_STREQ(type, L"LINE");
    ads_point start = {0, 0, 0};
    data.GetDxfData(10, start);
    EXPECT_EQ(start[X], 1.0);
  }));
  CKxResbuf none;
  EXPECT_FALSE(CKxEntity().GetResbuf(none));
}

TEST_F(EntityTest, WalkingFromTheFirstToTheLast) {
  CKxEntity first = drawLine("(0 0)", "(1 0)");
  CKxEntity second = drawLine("(0 1)", "(1 1)");
  CKxEntity next;
  EXPECT_TRUE(first.GetNextEnt(next));
  EXPECT_EQ(next == second, 1);
  CKxEntity after;
  EXPECT_FALSE(second.GetNextEnt(after));  // nothing after the last entity
  CKxEntity last;
  EXPECT_TRUE(last.LastEnt());
  EXPECT_EQ(last == second, 1);
}

TEST_F(EntityTest, DeleteErasesAndNullsTheHandle) {
  CKxEntity line = drawLine("(0 0)", "(3 4)");
  const ads_name name = {0, 0};
  CKxEntity kept(line);
  EXPECT_TRUE(line.Delete());
  EXPECT_EQ(!line, 1);
  resbuf* data = acdbEntGet(kept);
  EXPECT_EQ(data, nullptr);  // erased
  CKxEntity null(name);
  printed();
  EXPECT_TRUE(null.Delete());  // nothing to erase: nothing asked of the host
  EXPECT_EQ(printed(), "");
  ads_name last = {0, 0};
  EXPECT_NE(acdbEntLast(last), RTNORM);  // the drawing's only entity is gone
}

TEST_F(EntityTest, EraseAnObjectById) {
  CKxEntity line = drawLine("(0 0)", "(3 4)");
  AcDbObjectId id = line.GetObjectId();
  EXPECT_TRUE(KxEraseAObject(id));
  EXPECT_TRUE(id.isErased());
  printed();
  EXPECT_FALSE(KxEraseAObject(id));  // an erased object does not open for write
  EXPECT_EQ(printed(), "Error opening object for write.\n");
}

TEST_F(EntityTest, GeometricExtents) {
  CKxEntity line = drawLine("(1 5)", "(4 2)");
  AcGePoint3d min(9, 9, 9), max(9, 9, 9);
  EXPECT_TRUE(line.GetGeomExtend(min, max));
  EXPECT_EQ(min, AcGePoint3d(1, 2, 0));
  EXPECT_EQ(max, AcGePoint3d(4, 5, 0));
  // An insert of a block without entities covers nothing.
  AcDbObjectId id;
  ASSERT_NO_FATAL_FAILURE(postEmptyBlockReference(AcGePoint3d(1, 1, 0), id));
  CKxEntity empty(id);
  AcGePoint3d a(7, 7, 7), b(8, 8, 8);
  EXPECT_FALSE(empty.GetGeomExtend(a, b));
  EXPECT_EQ(a, AcGePoint3d(7, 7, 7));
  EXPECT_EQ(b, AcGePoint3d(8, 8, 8));
  EXPECT_FALSE(CKxEntity().GetGeomExtend(a, b));  // no entity
}

}  // namespace
}  // namespace zyn::test
