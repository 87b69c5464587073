// entget, entmake, entmod and entdel on group lists, and the walk of entnext.
#include <gtest/gtest.h>

#include "db_test_util.h"

namespace zyn::db {
namespace {

using namespace zyn::db::test;

std::vector<int> codes(const Groups& groups) {
  std::vector<int> out;
  for (const Group& g : groups) out.push_back(g.code);
  return out;
}

TEST(Entget, ALineListsItsGroupsInTheHostsOrder) {
  Database db;
  Object* line = make(db, {str(0, L"LINE"), pt(10, 1, 2), pt(11, 3, 4, 5)});
  ASSERT_NE(line, nullptr);
  auto data = entget(db, line->id());
  ASSERT_TRUE(data);
  // Name, type, owner, handle, the entity part with its space and layout, then the line part
  // with the extrusion that every planar entity carries.
  EXPECT_EQ(codes(*data), (std::vector<int>{-1, 0, 330, 5, 100, 67, 410, 8, 100, 10, 11, 210}));
  EXPECT_EQ((*data)[2].handle(), db.get(db.modelSpace())->handle());
  EXPECT_EQ(*(*data)[3].str(), handleText(line->handle()));
  EXPECT_EQ(*(*data)[6].str(), L"Model");
  EXPECT_EQ(*(*data)[7].str(), L"0");  // the default layer
  EXPECT_EQ(*(*data)[10].point(), (Point3{3, 4, 5}));
  EXPECT_EQ(*(*data)[11].point(), (Point3{0, 0, 1}));
}

struct BadList {
  const char* why;
  Groups list;
  EntityResult::Outcome outcome;
};

TEST(Entget, APaperSpaceEntityNamesItsLayout) {
  Database db;
  Object* p = make(db, {str(0, L"POINT"), i16(67, 1), pt(10, 0, 0)});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->owner(), db.paperSpace());  // 67 = 1 puts it in paper space
  auto data = entget(db, p->id());
  EXPECT_EQ(findGroup(*data, 67)->integer(), 1);
  EXPECT_EQ(*findGroup(*data, 410)->str(), L"Layout1");  // the standard layout of paper space
}

TEST(Entmake, WrongListsAreRefusedWithoutAChange) {
  Database db;
  const BadList cases[] = {
      {"no type group", {pt(10, 0, 0), pt(11, 1, 1)}, EntityResult::Refused},
      {"a required point missing", {str(0, L"LINE"), pt(10, 0, 0)}, EntityResult::Refused},
      {"a string where a point belongs", {str(0, L"LINE"), str(10, L"x"), pt(11, 1, 1)}, EntityResult::BadGroup},
      {"a type the host does not know", {str(0, L"NOSUCHTHING"), pt(10, 0, 0)}, EntityResult::Refused},
      {"a vertex without its polyline", {str(0, L"VERTEX"), pt(10, 0, 0)}, EntityResult::Refused},
      {"an insert of a block that is not defined", {str(0, L"INSERT"), str(2, L"NONE"), pt(10, 0, 0)},
       EntityResult::Refused},
      {"a linetype that is not loaded", {str(0, L"LINE"), str(6, L"DASHED"), pt(10, 0, 0), pt(11, 1, 1)},
       EntityResult::Refused},
      {"a text style that does not exist",
       {str(0, L"TEXT"), pt(10, 0, 0), real(40, 1), str(1, L"a"), str(7, L"NOSTYLE")}, EntityResult::Refused},
      {"xdata of an application that is not registered",
       {str(0, L"POINT"), pt(10, 0, 0), Group(-3, std::monostate{}), str(1001, L"NOAPP"), str(1000, L"x")},
       EntityResult::Refused},
      {"a bad layer name", {str(0, L"POINT"), str(8, L"A<B"), pt(10, 0, 0)}, EntityResult::Refused},
  };
  for (const BadList& c : cases) {
    EntityResult r = entmake(db, c.list);
    EXPECT_EQ(r.outcome, c.outcome) << c.why;
    EXPECT_FALSE(r.message.empty()) << c.why;
  }
  EXPECT_TRUE(db.lastEntity().isNull());  // nothing was made
}

TEST(Entmake, AMissingLayerIsMadeAndALightPolylineKeepsItsBulges) {
  Database db;
  Object* pl = make(db, {str(0, L"LWPOLYLINE"), str(8, L"WALL"), i16(70, 1), pt2(10, 0, 0), real(42, 1.0),
                         pt2(10, 10, 0), pt2(10, 10, 10), real(42, -0.5)});
  ASSERT_NE(pl, nullptr);
  EXPECT_FALSE(db.findRecord(TableKind::Layer, L"WALL").isNull());
  auto data = entget(db, pl->id());
  std::vector<double> bulges;
  for (const Group& g : *data)
    if (g.code == 42) bulges.push_back(g.real());
  EXPECT_EQ(bulges, (std::vector<double>{1.0, 0.0, -0.5}));  // a vertex without 42 has bulge 0
  EXPECT_EQ(findGroup(*data, 90)->integer(), 3);             // the vertex count
  EXPECT_TRUE(findGroup(*data, 10)->is2d);                   // vertices are 2D points
}

TEST(Entmod, ChangesGivenGroupsKeepsTheRestAndRefusesErasedEntities) {
  Database db;
  Object* c = make(db, {str(0, L"CIRCLE"), pt(10, 1, 1), real(40, 2)});
  EntityResult r = entmod(db, {ref(-1, c), real(40, 5), i16(62, 1)});
  ASSERT_EQ(r.outcome, EntityResult::Changed) << std::string(r.message.begin(), r.message.end());
  auto data = entget(db, c->id());
  EXPECT_EQ(findGroup(*data, 40)->real(), 5);
  EXPECT_EQ(findGroup(*data, 62)->integer(), 1);
  EXPECT_EQ(*findGroup(*data, 10)->point(), (Point3{1, 1, 0}));  // not given: kept

  EXPECT_EQ(entmod(db, {ref(-1, c), str(0, L"LINE")}).outcome, EntityResult::Refused);  // type is fixed
  ASSERT_TRUE(entdel(db, c->id()));
  EXPECT_EQ(entmod(db, {ref(-1, c), real(40, 7)}).outcome, EntityResult::Refused);
  EXPECT_FALSE(entget(db, c->id()));
  ASSERT_TRUE(entdel(db, c->id()));  // entdel again brings it back, unchanged by the refused entmod
  EXPECT_EQ(findGroup(*entget(db, c->id()), 40)->real(), 5);
}

TEST(Entmod, AnEntityKeptAsItsGroupsIsCheckedWithoutTrustingIt) {
  Database db;
  // An insert as a damaged file can give it: kept as its groups, without a block name.
  Object* insert = db.create(L"INSERT", {});
  insert->setEntity(true);
  insert->setRaw(true);
  insert->body() = {str(100, L"AcDbEntity"), str(8, L"0"), str(100, L"AcDbBlockReference"), pt(10, 0, 0)};
  db.appendEntity(db.modelSpace(), *insert);
  EntityResult r = entmod(db, {ref(-1, insert), str(8, L"X")});
  EXPECT_EQ(r.outcome, EntityResult::Refused);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(*insert->find(8)->str(), L"0");  // unchanged
}

TEST(Entmod, ALightPolylineTakesTheVerticesOfTheList) {
  Database db;
  Object* pl = make(db, {str(0, L"LWPOLYLINE"), pt2(10, 0, 0), pt2(10, 1, 0)});
  Groups list = *entget(db, pl->id());
  list.push_back(pt2(10, 2, 2));
  ASSERT_EQ(entmod(db, list).outcome, EntityResult::Changed);
  EXPECT_EQ(findGroup(*entget(db, pl->id()), 90)->integer(), 3);
}

TEST(Entmake, BlocksWithAttributesAndTheirReferencesWalkInTheHostsOrder) {
  Database db;
  ASSERT_EQ(entmake(db, {str(0, L"BLOCK"), str(2, L"DOOR"), i16(70, 2), pt(10, 0, 0)}).outcome,
            EntityResult::Pending);
  ASSERT_EQ(entmake(db, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 0)}).outcome, EntityResult::Pending);
  ASSERT_EQ(entmake(db, {str(0, L"ATTDEF"), pt(10, 0, 0), real(40, 1), str(1, L""), str(2, L"TAG"),
                         str(3, L"Tag?")}).outcome,
            EntityResult::Pending);
  EntityResult end = entmake(db, {str(0, L"ENDBLK")});
  ASSERT_EQ(end.outcome, EntityResult::BlockDone);
  EXPECT_EQ(end.blockName, L"DOOR");
  Object* block = db.get(db.findRecord(TableKind::Block, L"DOOR"));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->children().size(), 2u);
  EXPECT_TRUE(db.lastEntity().isNull());  // block contents are not drawing entities

  Object* before = make(db, {str(0, L"POINT"), pt(10, 5, 5)});
  ASSERT_EQ(entmake(db, {str(0, L"INSERT"), i16(66, 1), str(2, L"DOOR"), pt(10, 3, 3)}).outcome,
            EntityResult::Pending);
  ASSERT_EQ(entmake(db, {str(0, L"ATTRIB"), pt(10, 3, 3), real(40, 1), str(1, L"门"), str(2, L"TAG")}).outcome,
            EntityResult::Pending);
  EntityResult insert = entmake(db, {str(0, L"SEQEND")});
  ASSERT_EQ(insert.outcome, EntityResult::Made);
  Object* after = make(db, {str(0, L"POINT"), pt(10, 6, 6)});

  // entnext: the point, the insert, its attribute and SEQEND, the last point.
  std::vector<std::wstring> walk;
  for (ObjectId id = db.firstEntity(); !id.isNull(); id = db.nextEntity(id)) walk.push_back(db.get(id)->type());
  EXPECT_EQ(walk, (std::vector<std::wstring>{L"POINT", L"INSERT", L"ATTRIB", L"SEQEND", L"POINT"}));
  EXPECT_EQ(db.lastEntity(), after->id());  // entlast names main entities only

  // Erasing the reference takes its parts out of the walk; erasing again brings them back.
  ASSERT_TRUE(entdel(db, insert.id));
  EXPECT_EQ(db.nextEntity(before->id()), after->id());
  ASSERT_TRUE(entdel(db, insert.id));
  EXPECT_EQ(db.nextEntity(before->id()), insert.id);
  // Parts cannot be erased on their own.
  EXPECT_FALSE(entdel(db, db.nextEntity(insert.id)));
}

TEST(Entmake, AComplexEntityMustEndBeforeAnotherBegins) {
  Database db;
  ASSERT_EQ(entmake(db, {str(0, L"POLYLINE"), i16(66, 1)}).outcome, EntityResult::Pending);
  EXPECT_EQ(entmake(db, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 1)}).outcome, EntityResult::Refused);
  ASSERT_EQ(entmake(db, {str(0, L"VERTEX"), pt(10, 0, 0)}).outcome, EntityResult::Pending);
  ASSERT_EQ(entmake(db, {str(0, L"VERTEX"), pt(10, 1, 0), real(42, 1)}).outcome, EntityResult::Pending);
  EntityResult r = entmake(db, {str(0, L"SEQEND")});
  ASSERT_EQ(r.outcome, EntityResult::Made);
  EXPECT_EQ(db.get(r.id)->children().size(), 3u);  // two vertices and the SEQEND
  // The subclass follows the polyline's kind.
  Groups data = *entget(db, r.id);
  // -1 0 330 5 100 67 410 8, then the polyline's own subclass.
  ASSERT_EQ(data.at(8).code, 100);
  EXPECT_EQ(*data.at(8).str(), L"AcDb2dPolyline");
}

TEST(Xdata, EachApplicationKeepsItsOwnGroups) {
  Database db;
  ASSERT_FALSE(registerApp(db, L"app1").isNull());
  ASSERT_FALSE(registerApp(db, L"APP2").isNull());
  EXPECT_TRUE(registerApp(db, L"App1").isNull());  // already there, in any case
  Object* p = make(db, {str(0, L"POINT"), pt(10, 0, 0), Group(-3, std::monostate{}), str(1001, L"APP1"),
                        str(1000, L"one"), str(1001, L"APP2"), i16(1070, 2), pt(1010, 1, 2, 3)});
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(findGroup(*entget(db, p->id()), -3));  // without apps, no xdata
  std::vector<std::wstring> one = {L"APP1"};
  auto data = entget(db, p->id(), &one);
  auto at = std::find_if(data->begin(), data->end(), [](const Group& g) { return g.code == -3; });
  ASSERT_NE(at, data->end());
  EXPECT_EQ(codes(Groups(at, data->end())), (std::vector<int>{-3, 1001, 1000}));
  std::vector<std::wstring> all = {L"*"};
  EXPECT_EQ(codes(*entget(db, p->id(), &all)).size(), codes(*data).size() + 3);

  // entmod replaces one application's data and leaves the other's.
  ASSERT_EQ(entmod(db, {ref(-1, p), Group(-3, std::monostate{}), str(1001, L"APP1"), str(1000, L"uno")}).outcome,
            EntityResult::Changed);
  EXPECT_EQ(*p->findXdata(L"APP1")->groups.at(0).str(), L"uno");
  EXPECT_EQ(p->findXdata(L"APP2")->groups.size(), 2u);
  // Unbalanced braces are malformed xdata.
  EXPECT_EQ(entmod(db, {ref(-1, p), Group(-3, std::monostate{}), str(1001, L"APP1"), str(1002, L"{")}).outcome,
            EntityResult::BadGroup);
}

TEST(Tables, TheShortFormOfALayerIsNameFlagsColourLinetype) {
  Database db;
  ASSERT_EQ(entmake(db, {str(0, L"LAYER"), str(2, L"HIDDEN"), i16(70, 0), i16(62, -3), str(6, L"Continuous")}).outcome,
            EntityResult::Made);
  auto summary = tableRecordSummary(db, db.findRecord(TableKind::Layer, L"hidden"));
  ASSERT_TRUE(summary);
  EXPECT_EQ(codes(*summary), (std::vector<int>{0, 2, 70, 62, 6}));
  EXPECT_EQ((*summary)[3].integer(), -3);  // off: the colour is negative
  // The whole record has more: the handle, owner and subclass markers.
  EXPECT_GT(entget(db, db.findRecord(TableKind::Layer, L"HIDDEN"))->size(), summary->size());
  // A second record of the same name is refused.
  EXPECT_EQ(entmake(db, {str(0, L"LAYER"), str(2, L"Hidden")}).outcome, EntityResult::Refused);
}

}  // namespace
}  // namespace zyn::db
