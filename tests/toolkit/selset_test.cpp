// CKxSelSet: ownership of the host's set, members, extents, the sets of entities made between two
// moments, and the property commands; CKxTempZoom and KxGetScrCorner on the host's view.
#include <gtest/gtest.h>

#include <memory>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "acedss.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

bool alive(const ads_name set) {
  int32_t length = 0;
  return acedSSLength(set, &length) == RTNORM;
}

class SelSetTest : public ToolkitTest {
 protected:
  CKxEntity drawLine(const std::string& from, const std::string& to) {
    EXPECT_EQ(eval("(progn (command \"line\" '" + from + " '" + to + " \"\") (princ))"), "");
    CKxEntity line;
    EXPECT_TRUE(line.LastEnt());
    return line;
  }
  // A host set of the entities, made without the toolkit.
  void hostSet(std::initializer_list<CKxEntity> members, ads_name set) {
    ads_name_clear(set);
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
    for (CKxEntity e : members) ASSERT_EQ(acedSSAdd(e, set, set), RTNORM);
  }
  int entityCount(const std::string& filter = "") {
    const std::string n = eval("(if (setq s (ssget \"X\"" + filter + ")) (sslength s) 0)");
    return std::stoi(n);
  }
};

TEST_F(SelSetTest, ANullSetHasNoMembersAndFreesNothing) {
  CKxSelSet set;
  EXPECT_EQ(set.Length(), 0);
  printed();
  set.Free();
  EXPECT_EQ(!set, 1);
  EXPECT_EQ(printed(), "");
  AcGePoint3d a(7, 7, 7), b(8, 8, 8);
  EXPECT_FALSE(set.GetGeomExtend(a, b));  // empty: false, the points as they were
  EXPECT_EQ(a, AcGePoint3d(7, 7, 7));
  EXPECT_EQ(b, AcGePoint3d(8, 8, 8));
}

TEST_F(SelSetTest, OnlyAnOwnerFreesTheSet) {
  CKxEntity line = drawLine("(0 0)", "(1 1)");
  ads_name name;
  hostSet({line}, name);
  { CKxSelSet borrowed(name, false); }
  EXPECT_TRUE(alive(name)) << "a handle without the flag leaves the set alone";
  {
    CKxSelSet owner(name, true);
    { CKxSelSet copy(owner); }  // the copy constructor's flag is false
    EXPECT_TRUE(alive(name));
    CKxSelSet assigned;
    assigned = owner;  // takes the name; assigned's own flag (true) now owns it as well
    EXPECT_EQ(static_cast<const CKxAdsName&>(assigned) == name, 1);
  }
  EXPECT_FALSE(alive(name)) << "the owners free the set when they go";
}

TEST_F(SelSetTest, TwoOwnersFreeTheSetOnce) {
  CKxEntity line = drawLine("(0 0)", "(1 1)");
  ads_name name;
  hostSet({line}, name);
  auto first = std::make_unique<CKxSelSet>(name, true);
  CKxSelSet second(name, true);
  first.reset();
  EXPECT_FALSE(alive(name));
  EXPECT_EQ(!second, 1) << "the freed name is no longer held by the other owner";
  // A set made now may get the freed name again; the second owner must not free it.
  ads_name fresh;
  hostSet({line}, fresh);
  second.Free();
  CKxSelSet other(second);
  EXPECT_TRUE(alive(fresh));
  acedSSFree(fresh);
}

TEST_F(SelSetTest, AddingToANullSetMakesOneAndRemovingTakesOut) {
  CKxEntity a = drawLine("(0 0)", "(1 1)");
  CKxEntity b = drawLine("(2 0)", "(3 1)");
  CKxSelSet set;
  EXPECT_EQ(set += a, RTNORM);
  EXPECT_EQ(!set, 0);
  EXPECT_EQ(set.Length(), 1);
  EXPECT_EQ(set += b, RTNORM);
  EXPECT_EQ(set.Length(), 2);
  EXPECT_EQ(set[1] == b, 1);  // in the order they were added
  EXPECT_EQ(set -= a, RTNORM);
  EXPECT_EQ(set.Length(), 1);
  EXPECT_EQ(set[0] == b, 1);
  EXPECT_NE(set -= a, RTNORM);  // no longer a member
  printed();
  EXPECT_EQ(set += CKxEntity(), RTERROR);  // a null entity is a caller's error
  EXPECT_NE(printed().find("!!ent"), std::string::npos);
  printed();
  EXPECT_EQ(!set[5], 1);  // outside the set: reported, a null handle
  EXPECT_NE(printed().find("(index>=0)&&(index<Length())"), std::string::npos);
}

TEST_F(SelSetTest, TheEntitiesMadeBetweenBeginAndEnd) {
  drawLine("(9 9)", "(10 10)");  // before: not taken
  CKxSelSet set;
  ASSERT_TRUE(set.IncludeBegin());
  EXPECT_EQ(entityCount("'((0 . \"POINT\"))"), 1) << "the mark is an entity of the drawing";
  CKxEntity a = drawLine("(0 0)", "(1 0)"), b = drawLine("(0 1)", "(1 1)"), c = drawLine("(0 2)", "(1 2)");
  ASSERT_TRUE(set.IncludeEnd());
  ASSERT_EQ(set.Length(), 3);
  EXPECT_EQ(set[0] == a, 1);
  EXPECT_EQ(set[1] == b, 1);
  EXPECT_EQ(set[2] == c, 1);
  EXPECT_EQ(entityCount("'((0 . \"POINT\"))"), 0) << "the mark is gone";
  EXPECT_EQ(entityCount(), 4);
}

TEST_F(SelSetTest, BeginThenEndAtOnceGivesANullSet) {
  CKxSelSet set;
  ASSERT_TRUE(set.IncludeBegin());
  EXPECT_TRUE(set.IncludeEnd());
  EXPECT_EQ(!set, 1);
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(SelSetTest, EndWithoutBeginLeavesTheSet) {
  CKxEntity a = drawLine("(0 0)", "(1 0)");
  CKxSelSet set;
  set += a;
  EXPECT_FALSE(set.IncludeEnd());
  EXPECT_EQ(set.Length(), 1);
}

TEST_F(SelSetTest, NoMarkIsLeftBehind) {
  {
    CKxSelSet set;
    ASSERT_TRUE(set.IncludeBegin());
    ASSERT_TRUE(set.IncludeBegin());  // the first mark goes, the second counts
    EXPECT_EQ(entityCount("'((0 . \"POINT\"))"), 1);
    CKxEntity a = drawLine("(0 0)", "(1 0)");
    ASSERT_TRUE(set.IncludeEnd());
    ASSERT_EQ(set.Length(), 1);
    EXPECT_EQ(set[0] == a, 1);
  }
  {
    CKxSelSet set;
    ASSERT_TRUE(set.IncludeBegin());
  }  // a set that goes with its mark placed takes the mark with it
  EXPECT_EQ(entityCount("'((0 . \"POINT\"))"), 0);
}

TEST_F(SelSetTest, AMarkErasedBetweenTheCallsIsNoError) {
  CKxSelSet set;
  ASSERT_TRUE(set.IncludeBegin());
  eval("(command \"erase\" \"all\" \"\")");  // takes the mark with everything else
  CKxEntity a = drawLine("(0 0)", "(1 0)");
  printed();
  ASSERT_TRUE(set.IncludeEnd());
  ASSERT_EQ(set.Length(), 1);
  EXPECT_EQ(set[0] == a, 1);
  EXPECT_EQ(printed(), "") << "nothing left to erase, nothing reported";
}

TEST_F(SelSetTest, EndTakesMainEntitiesOnly) {
  CKxSelSet set;
  ASSERT_TRUE(set.IncludeBegin());
  // A heavy polyline of two vertices and its SEQEND, then a block with an attribute inserted.
  eval("(entmake '((0 . \"POLYLINE\") (66 . 1) (10 0.0 0.0 0.0)))");
  eval("(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0)))");
  eval("(entmake '((0 . \"VERTEX\") (10 5.0 5.0 0.0)))");
  eval("(entmake '((0 . \"SEQEND\")))");
  const std::string polyline = eval("(cdr (assoc 0 (entget (entlast))))");
  ASSERT_EQ(polyline, "\"POLYLINE\"");
  eval("(entmake '((0 . \"BLOCK\") (2 . \"TAG\") (70 . 2) (10 0.0 0.0 0.0)))");
  eval("(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"v\") (2 . \"T\") (3 . \"t?\") (70 . 0)))");
  eval("(entmake '((0 . \"ENDBLK\")))");
  eval("(entmake '((0 . \"INSERT\") (2 . \"TAG\") (66 . 1) (10 1.0 1.0 0.0)))");
  eval("(entmake '((0 . \"ATTRIB\") (10 1.0 1.0 0.0) (40 . 1.0) (1 . \"v\") (2 . \"T\") (70 . 0)))");
  eval("(entmake '((0 . \"SEQEND\")))");
  ASSERT_EQ(eval("(cdr (assoc 0 (entget (entlast))))"), "\"INSERT\"");
  ASSERT_TRUE(set.IncludeEnd());
  ASSERT_EQ(set.Length(), 2) << "the polyline and the insert, without their parts";
  EXPECT_TRUE(set[0].IsA(L"POLYLINE"));
  EXPECT_TRUE(set[1].IsA(L"INSERT"));
}

TEST_F(SelSetTest, ExtentsOfTheMembersThatHaveThem) {
  // A block without entities inserted covers nothing; it is left out of the box.
  AcDbObjectId emptyId;
  ASSERT_NO_FATAL_FAILURE(postEmptyBlockReference(AcGePoint3d(50, 50, 0), emptyId));
  CKxSelSet set;
  set += CKxEntity(emptyId);
  AcGePoint3d lo(7, 7, 7), hi(8, 8, 8);
  EXPECT_FALSE(set.GetGeomExtend(lo, hi)) << "no member has extents";
  EXPECT_EQ(lo, AcGePoint3d(7, 7, 7));
  set += drawLine("(0 0)", "(1 1)");
  set += drawLine("(5 -2)", "(6 3)");
  set += CKxEntity(emptyId);
  ASSERT_TRUE(set.GetGeomExtend(lo, hi));
  // The boxes (0,0)-(1,1) and (5,-2)-(6,3): the lowest and highest of each coordinate.
  EXPECT_EQ(lo, AcGePoint3d(0, -2, 0));
  EXPECT_EQ(hi, AcGePoint3d(6, 3, 0));
}

TEST_F(SelSetTest, PropertyCommandsChangeEveryMember) {
  CKxSelSet set;
  set += drawLine("(0 0)", "(1 0)");
  set += drawLine("(0 1)", "(1 1)");
  drawLine("(0 2)", "(1 2)");  // outside the set
  eval("(command \"layer\" \"m\" \"WALL\" \"\")");
  set.Color(3);
  set.Layer(L"WALL");
  set.LtScale(2.5f);
  set.Ltype(L"CONTINUOUS");
  set.Lweight(0.3);  // millimetres: 30 in hundredths
  for (long i = 0; i < 2; ++i) {
    CKxResbuf data;
    ASSERT_TRUE(set[i].GetResbuf(data));
    short colour = 0;
    data.GetDxfData(62, &colour);
    EXPECT_EQ(colour, 3);
    wchar_t layer[32] = L"";
    data.GetDxfData(8, layer);
    EXPECT_STREQ(layer, L"WALL");
    double scale = 0;
    data.GetDxfData(48, &scale);
    EXPECT_EQ(scale, 2.5);
    wchar_t linetype[32] = L"";
    data.GetDxfData(6, linetype);
    EXPECT_STREQ(linetype, L"Continuous");  // the record's own spelling
    // Read from the node itself: GetDxfData takes the codes from 370 on for points.
    short weight = 0;
    for (int k = 0; k < data.Length(); ++k)
      if (data[k].restype == 370) weight = data[k].resval.rint;
    EXPECT_EQ(weight, 30);
  }
  EXPECT_EQ(eval("(cdr (assoc 8 (entget (entlast))))"), "\"0\"") << "an entity outside the set stays";
  EXPECT_EQ(eval("(getvar \"cmdactive\")"), "0");
}

TEST_F(SelSetTest, ALayerWithoutRecordSendsNoCommand) {
  CKxSelSet set;
  set += drawLine("(0 0)", "(1 0)");
  set.Layer(L"NOSUCH");
  // Had the selection been sent alone, CHPROP would still be waiting for a property.
  EXPECT_EQ(eval("(getvar \"cmdactive\")"), "0");
  EXPECT_EQ(eval("(cdr (assoc 8 (entget (ssname (ssget \"X\") 0))))"), "\"0\"");
}

TEST_F(SelSetTest, EraseByCommandAndThroughTheDatabase) {
  CKxSelSet first, second;
  first += drawLine("(0 0)", "(1 0)");
  first += drawLine("(0 1)", "(1 1)");
  second += drawLine("(0 2)", "(1 2)");
  CKxEntity kept = drawLine("(0 3)", "(1 3)");
  first.Erase();
  EXPECT_EQ(entityCount(), 2);
  second.ArxDelete();
  EXPECT_EQ(entityCount(), 1);
  EXPECT_EQ(CKxEntity(kept).IsA(L"LINE"), true) << "the entity outside both sets is still there";
  EXPECT_EQ(!second, 0) << "the set keeps its name";
}

TEST_F(SelSetTest, ScreenCornersFromTheViewVariables) {
  eval("(command \"zoom\" \"c\" '(10 20) 50)");
  AcGePoint3d lo(0, 0, 9), hi(0, 0, 9);
  KxGetScrCorner(lo, hi);
  // The host's screen is 1024 x 768: the view is 50 * 1024 / 768 wide, 50 high, about (10, 20).
  const double width = 50.0 * 1024.0 / 768.0;
  EXPECT_DOUBLE_EQ(lo.x, 10 - width / 2);
  EXPECT_DOUBLE_EQ(lo.y, -5);
  EXPECT_DOUBLE_EQ(hi.x, 10 + width / 2);
  EXPECT_DOUBLE_EQ(hi.y, 45);
  EXPECT_EQ(lo.z, 9);  // z is not written
  EXPECT_EQ(hi.z, 9);
}

class TempZoomTest : public SelSetTest {
 protected:
  void SetUp() override {
    SelSetTest::SetUp();
    eval("(command \"zoom\" \"c\" '(100 100) 30)");
  }
  std::string centre() { return eval("(trans (getvar \"viewctr\") 1 0)"); }
  std::string height() { return eval("(getvar \"viewsize\")"); }
};

TEST_F(TempZoomTest, AWindowForTheLifetime) {
  {
    CKxTempZoom zoom(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 6, 0));
    EXPECT_EQ(centre(), "(4.0 3.0 0.0)");
    EXPECT_EQ(height(), "6.0");  // 8 wide at 1024/768 needs 6 high
  }
  EXPECT_EQ(centre(), "(100.0 100.0 0.0)");
  EXPECT_EQ(height(), "30.0");
}

TEST_F(TempZoomTest, CopiesZoomBackOnce) {
  {
    CKxTempZoom zoom(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 6, 0));
    CKxTempZoom copy(zoom);
    CKxTempZoom assigned(AcGePoint3d(0, 0, 0), AcGePoint3d(80, 60, 0));
    assigned = zoom;  // joins the first zoom; its own window is not taken back separately
  }
  EXPECT_EQ(centre(), "(100.0 100.0 0.0)");
  // One zoom back after the two windows: the view before it is the second window.
  eval("(command \"zoom\" \"p\")");
  EXPECT_EQ(centre(), "(40.0 30.0 0.0)");
  eval("(command \"zoom\" \"p\")");
  EXPECT_EQ(centre(), "(4.0 3.0 0.0)");
}

TEST_F(TempZoomTest, AnEmptySetChangesNothing) {
  CKxSelSet none;
  printed();
  { CKxTempZoom zoom(none); }
  EXPECT_EQ(centre(), "(100.0 100.0 0.0)");
  // The view before is the one before the set-up's zoom: the new drawing's, about the middle of
  // its 12 x 9 limits. The empty set's zoom left nothing to go back over.
  eval("(command \"zoom\" \"p\")");
  EXPECT_EQ(centre(), "(6.0 4.5 0.0)");
}

TEST_F(TempZoomTest, ASetInATurnedUcs) {
  CKxSelSet set;
  set += drawLine("(0 0)", "(10 2)");
  eval("(command \"ucs\" \"z\" 90)");
  {
    CKxTempZoom zoom(set);
    // The world box (0,0)-(10,2) shown whole: centre (5,1); 10 wide needs 10 * 768 / 1024 high.
    EXPECT_EQ(centre(), "(5.0 1.0 0.0)");
    EXPECT_EQ(height(), "7.5");
  }
  EXPECT_EQ(centre(), "(100.0 100.0 0.0)");
}

}  // namespace
}  // namespace zyn::test
