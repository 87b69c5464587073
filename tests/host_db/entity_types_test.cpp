// Which entity types keep their points in the WCS and which in their entity system, as the
// DXF reference gives it for each type.
#include <gtest/gtest.h>

#include "db/entities/entity_type.h"
#include "db_test_util.h"

namespace zyn::db {
namespace {

using namespace zyn::db::test;

struct Row {
  const wchar_t* type;
  int polylineFlags;  // group 70 of a POLYLINE
  bool objectSystem;
  const char* why;
};

TEST(EntityTypes, WherePointsAreFollowsTheType) {
  const Row rows[] = {
      {L"LINE", 0, false, "a line's ends are world points"},
      {L"POINT", 0, false, "a point is a world point"},
      {L"3DFACE", 0, false, "a face's corners are world points"},
      {L"MTEXT", 0, false, "a multiline text's insertion point is a world point"},
      {L"CIRCLE", 0, true, "a circle's centre is in its entity system"},
      {L"ARC", 0, true, "so is an arc's"},
      {L"SOLID", 0, true, "a solid's corners are in its entity system"},
      {L"TEXT", 0, true, "a text's points are in its entity system"},
      {L"INSERT", 0, true, "an insertion point is in the reference's entity system"},
      {L"LWPOLYLINE", 0, true, "light polyline vertices are in its entity system"},
      {L"POLYLINE", 0, true, "a 2D polyline's vertices are in its entity system"},
      {L"POLYLINE", 8, false, "a 3D polyline's are world points"},
      {L"POLYLINE", 16, false, "a polygon mesh's are world points"},
      {L"POLYLINE", 64, false, "a polyface mesh's are world points"},
      {L"FANCYTHING", 0, false, "a type nothing is known of keeps what it has"},
  };
  for (const Row& r : rows) {
    Database db;
    Object o(ObjectId{1}, 0x20, r.type);
    o.body() = {i16(70, r.polylineFlags)};
    EXPECT_EQ(pointsInObjectSystem(db, o), r.objectSystem) << r.why;
  }
}

TEST(EntityTypes, AVertexFollowsItsPolyline) {
  Database db;
  ASSERT_EQ(entmake(db, {str(0, L"POLYLINE"), i16(66, 1), i16(70, 8)}).outcome, EntityResult::Pending);
  ASSERT_EQ(entmake(db, {str(0, L"VERTEX"), pt(10, 0, 0), i16(70, 32)}).outcome, EntityResult::Pending);
  EntityResult done = entmake(db, {str(0, L"SEQEND")});
  ASSERT_EQ(done.outcome, EntityResult::Made);
  const Object* polyline = db.get(done.id);
  ASSERT_NE(polyline, nullptr);
  const Object* vertex = db.get(polyline->children().at(0));
  ASSERT_NE(vertex, nullptr);
  EXPECT_FALSE(pointsInObjectSystem(db, *vertex));  // a 3D polyline's vertex is a world point
}

TEST(EntityTypes, AMissingGroupIsNamedInTheMessage) {
  Database db;
  EntityResult r = entmake(db, {str(0, L"LINE"), pt(10, 0, 0)});
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.message.find(L"11 (end) of LINE"), std::wstring::npos) << std::string(r.message.begin(), r.message.end());
  r = entmake(db, {str(0, L"CIRCLE"), pt(10, 0, 0)});
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.message.find(L"40 (radius) of CIRCLE"), std::wstring::npos) << std::string(r.message.begin(), r.message.end());
}

}  // namespace
}  // namespace zyn::db
