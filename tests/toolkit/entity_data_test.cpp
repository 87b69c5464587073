// CKxEntity's extended data, extension-dictionary records and hyperlinks: what a LISP program
// cannot see (the caller's chains, the allocator's live counts, buffers, opens held elsewhere).
// The values of the operations are in scenario toolkit_sibling_data.lsp.
#include <gtest/gtest.h>

#include <cwchar>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "acutads.h"
#include "dbdict.h"
#include "dbmain.h"
#include "dbxrecrd.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

class EntityDataTest : public ToolkitTest {
 protected:
  CKxEntity drawLine() {
    EXPECT_EQ(eval("(progn (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0))) (princ))"), "");
    CKxEntity line;
    EXPECT_TRUE(line.LastEnt());
    return line;
  }
  static resbuf* text(int code, const wchar_t* value) {
    resbuf* rb = acutNewRb(code);
    rb->resval.rstring = acutNewString(value);
    return rb;
  }
};

TEST_F(EntityDataTest, WritesLeaveTheCallersChainAsItWasAndNothingLive) {
  CKxEntity line = drawLine();
  resbuf* items = text(1000, L"a");
  items->rbnext = text(1000, L"b");
  resbuf* const second = items->rbnext;
  EXPECT_TRUE(leavesNothingLive([&] {
    EXPECT_TRUE(line.SetXData(L"APP", items));
    EXPECT_TRUE(line.AppendXData(L"APP", items));
    EXPECT_TRUE(line.SetXRecord(L"KEY", items));
    acutRelRb(line.GetXData(L"APP"));
    acutRelRb(line.GetXRecord(L"KEY"));
    EXPECT_TRUE(line.SetHyperlink(L"http://x", L"", L""));
    wchar_t name[32];
    EXPECT_TRUE(line.GetHyperlink(name, nullptr, nullptr, 0));
    EXPECT_TRUE(line.RemoveHyperlink());
  }));
  // Still the caller's two nodes, the second ending the chain.
  EXPECT_EQ(items->rbnext, second);
  EXPECT_EQ(second->rbnext, nullptr);
  acutRelRb(items);
}

TEST_F(EntityDataTest, SetXDataOfAWholeChainNeedsTheApplicationNodeFirst) {
  CKxEntity line = drawLine();
  resbuf* withoutName = text(1000, L"a");
  EXPECT_FALSE(line.SetXData(withoutName));
  EXPECT_NE(printed().find("rb->restype==AcDb::kDxfRegAppName"), std::string::npos);
  EXPECT_EQ(line.GetXData(L"APP"), nullptr);
  resbuf* chain = text(1001, L"APP");
  chain->rbnext = withoutName;
  EXPECT_TRUE(line.SetXData(chain));  // registers APP itself
  resbuf* read = line.GetXData(L"APP");
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->rbnext, nullptr);
  EXPECT_STREQ(read->rbnext->resval.rstring, L"a");
  acutRelRb(read);
  acutRelRb(chain);
}

TEST_F(EntityDataTest, ARecordKeyHoldingAnotherKindOfObjectGivesNull) {
  CKxEntity line = drawLine();
  resbuf* items = text(1, L"kept");
  ASSERT_TRUE(line.SetXRecord(L"REC", items));
  // A dictionary put under a second key of the same extension dictionary.
  AcDbEntity* entity = line.OpenAcDbEntity(AcDb::kForRead);
  const AcDbObjectId dictionaryId = entity->extensionDictionary();
  entity->close();
  AcDbDictionary* dictionary = nullptr;
  ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite), Acad::eOk);
  AcDbDictionary* inner = new AcDbDictionary;
  AcDbObjectId innerId;
  ASSERT_EQ(dictionary->setAt(L"NOTREC", inner, innerId), Acad::eOk);
  inner->close();
  dictionary->close();
  EXPECT_EQ(line.GetXRecord(L"NOTREC"), nullptr);
  resbuf* read = line.GetXRecord(L"REC");  // the record beside it is still read
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->resval.rstring, L"kept");
  acutRelRb(read);
  acutRelRb(items);
}

TEST_F(EntityDataTest, ARecordThatCannotHoldTheChainLeavesTheEntityWithoutADictionary) {
  CKxEntity line = drawLine();
  resbuf* bad = acutNewRb(-9999);  // no group code
  EXPECT_FALSE(line.SetXRecord(L"REC", bad));
  AcDbEntity* entity = line.OpenAcDbEntity(AcDb::kForRead);
  EXPECT_TRUE(entity->extensionDictionary().isNull());
  entity->close();
  acutRelRb(bad);
}

TEST_F(EntityDataTest, GetHyperlinkFillsOnlyTheBuffersGivenAndOnlyWhenTheyFit) {
  CKxEntity line = drawLine();
  ASSERT_TRUE(line.SetHyperlink(L"http://name", L"sub", L"description"));
  wchar_t name[32] = L"-", sub[32] = L"untouched", description[32] = L"-";
  EXPECT_TRUE(line.GetHyperlink(name, nullptr, description, 0));
  EXPECT_STREQ(name, L"http://name");
  EXPECT_STREQ(sub, L"untouched");
  EXPECT_STREQ(description, L"description");
  // "description" needs 12 wide characters with its terminator: 11 is refused, nothing copied.
  wchar_t n2[32] = L"-", s2[32] = L"-", d2[32] = L"-";
  EXPECT_FALSE(line.GetHyperlink(n2, 32, s2, 32, d2, 11, 0));
  EXPECT_STREQ(n2, L"-");
  EXPECT_STREQ(d2, L"-");
  EXPECT_TRUE(line.GetHyperlink(n2, 32, s2, 4, d2, 12, 0));  // "sub" and its terminator: 4
  EXPECT_STREQ(s2, L"sub");
}

TEST_F(EntityDataTest, GetHyperlinkReadsBesideAnotherReader) {
  CKxEntity line = drawLine();
  ASSERT_TRUE(line.SetHyperlink(L"http://x", L"", L"d"));
  AcDbEntity* held = line.OpenAcDbEntity(AcDb::kForRead);
  wchar_t name[32] = L"";
  EXPECT_TRUE(line.GetHyperlink(name, nullptr, nullptr, 0));
  EXPECT_STREQ(name, L"http://x");
  // A write needs the entity to itself.
  EXPECT_FALSE(line.SetHyperlink(L"http://y", L"", L""));
  held->close();
  EXPECT_TRUE(line.GetHyperlink(name, nullptr, nullptr, 0));
  EXPECT_STREQ(name, L"http://x");
}

}  // namespace
}  // namespace zyn::test
