// KxGetStringList and CKxSelSet::SSGet: the comma lists of the filters, and the selection of
// model space by layer, type, window, crossing and segment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KxAdsClass.h"
#include "KxSSGet.h"
#include "acdbads.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

std::vector<std::wstring> items(const CStringList& list) {
  std::vector<std::wstring> out;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) out.push_back(list.GetNext(p).GetString());
  return out;
}

TEST(StringList, SplitsAtEveryCommaAndTrims) {
  struct Case {
    const wchar_t* source;
    std::vector<std::wstring> expected;
    const char* why;
  };
  const Case cases[] = {
      {L"a, b,,c", {L"a", L"b", L"", L"c"}, "the blank after a comma is trimmed; two commas make an empty item"},
      {L",a", {L"", L"a"}, "a leading comma: an empty first item"},
      {L",", {L"", L""}, "a lone comma: two empty items"},
      {L"a,", {L"a", L""}, "a trailing comma: an empty last item"},
      {L"  wall \t", {L"wall"}, "no comma: the whole source, trimmed"},
  };
  for (const Case& c : cases) {
    CStringList list;
    EXPECT_TRUE(KxGetStringList(c.source, list)) << c.why;
    EXPECT_EQ(items(list), c.expected) << c.why;
  }
  CStringList kept;
  kept.AddTail(L"x");
  EXPECT_FALSE(KxGetStringList(nullptr, kept));
  EXPECT_FALSE(KxGetStringList(L"", kept));
  EXPECT_EQ(items(kept), std::vector<std::wstring>{L"x"}) << "a null or empty source leaves the list";
  EXPECT_TRUE(KxGetStringList(L"y,z", kept));
  EXPECT_EQ(items(kept), (std::vector<std::wstring>{L"x", L"y", L"z"})) << "calls append";
}

class SSGetTest : public ToolkitTest {
 protected:
  CKxEntity line(double x1, double y1, double x2, double y2, const wchar_t* layer = L"0") {
    auto* l = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
    AcDbObjectId layerId;
    EXPECT_EQ(KxCreateLayer(layer, layerId), Acad::eOk);
    l->setLayer(layerId);
    AcDbObjectId id;
    EXPECT_EQ(KxPostToDb(l, id), Acad::eOk);
    return CKxEntity(id);
  }
  CKxEntity circle(double x, double y, double r) {
    AcDbObjectId id;
    EXPECT_EQ(KxPostToDb(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d(0, 0, 1), r), id), Acad::eOk);
    return CKxEntity(id);
  }
  // The members of the set as indices into the entities given.
  std::vector<int> picked(const CKxSelSet& set, const std::vector<CKxEntity>& all) {
    std::vector<int> out;
    for (long i = 0; i < set.Length(); ++i)
      for (size_t k = 0; k < all.size(); ++k)
        if (set[i] == all[k]) out.push_back(int(k));
    return out;
  }
  std::vector<int> select(const wchar_t* flag, AcGePoint3d a, AcGePoint3d b, const wchar_t* layers,
                          const wchar_t* types, const std::vector<CKxEntity>& all) {
    CKxSelSet set;
    EXPECT_TRUE(set.SSGet(flag, a, b, layers, types));
    return picked(set, all);
  }
};

TEST_F(SSGetTest, LayerNamesWithoutCase) {
  const std::vector<CKxEntity> all = {line(0, 0, 1, 1, L"WALL"), line(0, 0, 1, 1, L"door"),
                                      line(0, 0, 1, 1, L"WINDOW"), line(0, 0, 1, 1, L"WALLS")};
  // "wall, Door": upper-cased and trimmed, matched exactly: WALL and door, not WALLS.
  EXPECT_EQ(select(L"A", {}, {}, L"wall, Door", nullptr, all), (std::vector<int>{0, 1}));
}

TEST_F(SSGetTest, AnEmptyTypeFilterSelectsNothingANullOneEverything) {
  const std::vector<CKxEntity> all = {line(1, 1, 2, 2), circle(5, 5, 1)};
  const AcGePoint3d lo(0, 0, 0), hi(10, 10, 0);
  for (const wchar_t* flag : {L"A", L"W", L"L", L"C"})
    EXPECT_TRUE(select(flag, lo, hi, nullptr, L"", all).empty()) << "flag " << char(flag[0]);
  EXPECT_EQ(select(L"W", lo, hi, nullptr, nullptr, all), (std::vector<int>{0, 1}));
  EXPECT_EQ(select(L"W", lo, hi, nullptr, L"circle", all), (std::vector<int>{1})) << "DXF names, upper-cased";
}

TEST_F(SSGetTest, AllIsModelSpaceOnly) {
  const std::vector<CKxEntity> all = {line(0, 0, 1, 1), line(2, 2, 3, 3)};
  eval("(entmake '((0 . \"LINE\") (67 . 1) (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))");
  ASSERT_EQ(eval("(cdr (assoc 67 (entget (entlast))))"), "1");  // a paper-space line
  CKxSelSet set;
  ASSERT_TRUE(set.SSGet(L"A", {}, {}, nullptr, nullptr));
  EXPECT_EQ(set.Length(), 2);
  EXPECT_EQ(picked(set, all), (std::vector<int>{0, 1}));
}

TEST_F(SSGetTest, WindowEdgesWithinTheTolerance) {
  // The window (0,0)-(10,10); the first line ends 1e-7 outside it, the second 0.001 outside.
  const std::vector<CKxEntity> all = {line(1, 1, 10 + 1e-7, 5), line(1, 2, 10.001, 5), line(0, 0, 10, 10)};
  EXPECT_EQ(select(L"W", {0, 0, 0}, {10, 10, 0}, nullptr, nullptr, all), (std::vector<int>{0, 2}));
}

TEST_F(SSGetTest, CrossingTakesWhatPassesThrough) {
  // A line through the window with both ends outside; one inside; one beside it; a circle
  // round the window that meets none of its edges and does not lie inside.
  const std::vector<CKxEntity> all = {line(-5, 5, 15, 5), line(2, 2, 3, 3), line(20, 0, 20, 10),
                                      circle(5, 5, 20)};
  const AcGePoint3d a(0, 0, 0), b(10, 10, 0);
  EXPECT_EQ(select(L"C", a, b, nullptr, nullptr, all), (std::vector<int>{0, 1}));
  EXPECT_EQ(select(L"", a, b, nullptr, nullptr, all), (std::vector<int>{0, 1})) << "an empty flag is crossing";
  EXPECT_EQ(select(L"x", a, b, nullptr, nullptr, all), (std::vector<int>{0, 1})) << "lower case is no flag";
  EXPECT_EQ(select(L"W", a, b, nullptr, nullptr, all), (std::vector<int>{1}));
}

TEST_F(SSGetTest, LineMeetsTheSegment) {
  const std::vector<CKxEntity> all = {circle(5, 0, 1), circle(5, 5, 1), line(2, -1, 2, 1)};
  // The segment (0,0)-(10,0) crosses the first circle and the line; the second circle is above.
  EXPECT_EQ(select(L"L", {0, 0, 0}, {10, 0, 0}, nullptr, nullptr, all), (std::vector<int>{0, 2}));
}

TEST_F(SSGetTest, TheHeightOfThePointsDoesNotCount) {
  const std::vector<CKxEntity> all = {line(1, 1, 2, 2), line(-5, 5, 15, 5)};
  EXPECT_EQ(select(L"W", {0, 0, 7}, {10, 10, -3}, nullptr, nullptr, all),
            select(L"W", {0, 0, 0}, {10, 10, 0}, nullptr, nullptr, all));
  EXPECT_EQ(select(L"C", {0, 0, 7}, {10, 10, -3}, nullptr, nullptr, all), (std::vector<int>{0, 1}));
}

TEST_F(SSGetTest, NoMatchIsTrueWithANullSet) {
  line(1, 1, 2, 2);
  CKxSelSet set;
  set += CKxEntity(line(50, 50, 51, 51));  // what the set held before is let go
  ASSERT_TRUE(set.SSGet(L"W", {100, 100, 0}, {200, 200, 0}, nullptr, nullptr));
  EXPECT_EQ(!set, 1);
  EXPECT_EQ(set.Length(), 0);
}

TEST_F(SSGetTest, EntitiesWithoutExtentsAreNotInAnyWindow) {
  const CKxEntity inside = line(1, 1, 2, 2);
  AcDbObjectId emptyId;
  ASSERT_NO_FATAL_FAILURE(postEmptyBlockReference(AcGePoint3d(1, 1, 0), emptyId));
  const std::vector<CKxEntity> all = {inside, CKxEntity(emptyId)};
  // The insert covers nothing, so it lies in no window, whatever came before it.
  EXPECT_EQ(select(L"W", {0, 0, 0}, {10, 10, 0}, nullptr, nullptr, all), (std::vector<int>{0}));
  EXPECT_EQ(select(L"C", {0, 0, 0}, {10, 10, 0}, nullptr, nullptr, all), (std::vector<int>{0}));
  EXPECT_EQ(select(L"A", {}, {}, nullptr, nullptr, all), (std::vector<int>{0, 1}));
}

TEST_F(SSGetTest, AnEntityOpenForWriteIsSkipped) {
  const std::vector<CKxEntity> all = {line(1, 1, 2, 2), line(3, 3, 4, 4)};
  AcDbEntity* held = all[0].OpenAcDbEntity(AcDb::kForWrite);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(select(L"A", {}, {}, nullptr, nullptr, all), (std::vector<int>{1}));
  held->close();
  EXPECT_EQ(select(L"A", {}, {}, nullptr, nullptr, all), (std::vector<int>{0, 1}));
  // The walk closed everything it opened: model space opens for write.
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForWrite),
            Acad::eOk);
  space->close();
}

}  // namespace
}  // namespace zyn::test
