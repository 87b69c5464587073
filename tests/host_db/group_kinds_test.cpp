// The database's group kinds follow the one table of group codes, and what a group holds comes
// through a result buffer the way the result-buffer code reads it back.
#include <gtest/gtest.h>

#include "acutads.h"
#include "core/group_codes.h"
#include "core/result_buffers.h"
#include "db/group_resbuf.h"
#include "db_test_util.h"

namespace zyn::db {
namespace {

using namespace zyn::db::test;

// The result-buffer member a database group of this kind is written to.
RbValueKind memberOf(GroupKind kind, int code) {
  switch (kind) {
    case GroupKind::String:
      return groupCodeKind(code) == GroupCodeKind::Binary ? RbValueKind::Binary : RbValueKind::String;
    case GroupKind::OwnHandle: return RbValueKind::String;
    case GroupKind::Real: return RbValueKind::Real;
    case GroupKind::Int16:
    case GroupKind::Bool: return RbValueKind::Short;
    case GroupKind::Int32: return RbValueKind::Long;
    case GroupKind::Int64: return RbValueKind::Int64;
    case GroupKind::Point: return RbValueKind::Point;
    case GroupKind::Handle: return RbValueKind::Name;
    case GroupKind::Invalid: return RbValueKind::None;
  }
  return RbValueKind::None;
}

TEST(GroupKinds, EveryCodeIsHeldAsTheResultBufferCodeReadsIt) {
  for (int code = -4; code <= 1071; ++code)
    EXPECT_EQ(memberOf(groupKind(code), code), rbValueKind(code)) << "group code " << code;
}

TEST(GroupKinds, XdataRealsBeyondThePointsComeBackAsReals) {
  // 1014 and 1020 are no xdata points: a result buffer holds them as reals, as it was filled.
  Database db;
  Groups groups = {real(1014, 1.5), real(1020, -2.0), pt(1013, 0, 0, 1), i16(290, 1)};
  resbuf* chain = groupsToResbufs(db, groups);
  ASSERT_NE(chain, nullptr);
  std::vector<RbValueKind> held;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) held.push_back(rbValueKind(rb->restype));
  EXPECT_EQ(held, (std::vector<RbValueKind>{RbValueKind::Real, RbValueKind::Real, RbValueKind::Point, RbValueKind::Short}));
  EXPECT_EQ(chain->resval.rreal, 1.5);
  EXPECT_EQ(chain->rbnext->resval.rreal, -2.0);
  EXPECT_EQ(chain->rbnext->rbnext->rbnext->resval.rint, 1);  // a boolean as a 16-bit integer
  std::optional<Groups> back = resbufsToGroups(db, chain);
  acutRelRb(chain);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, groups);
}

TEST(GroupKinds, AFilterOperatorIsNoGroupOfAnEntity) {
  Database db;
  EntityResult r = entmake(db, {str(0, L"POINT"), pt(10, 0, 0), str(-4, L"<OR")});
  EXPECT_EQ(r.outcome, EntityResult::BadGroup);
}

}  // namespace
}  // namespace zyn::db

namespace zyn::db {
namespace {

using namespace zyn::db::test;

TEST(ObjectAccessors, AGroupsValueOrTheFallbackWhenItIsMissingOrOfAnotherKind) {
  Object o(ObjectId{1}, 0x20, L"CIRCLE");
  o.body() = {str(8, L"walls"), pt(10, 1, 2, 3), real(40, 2.5), i16(62, 5), str(1, L"text where a number goes")};
  EXPECT_EQ(o.point(10), (Point3{1, 2, 3}));
  EXPECT_EQ(o.point(210, {0, 0, 1}), (Point3{0, 0, 1}));  // no extrusion group: the fallback
  EXPECT_EQ(o.real(40, 7), 2.5);
  EXPECT_EQ(o.real(62), 5.0);         // an integer read as a real
  EXPECT_EQ(o.integer(40), 2);        // a real read as an integer is truncated
  EXPECT_EQ(o.integer(70, 9), 9);     // missing
  EXPECT_EQ(o.real(1, -1), -1.0);     // a text is no number
  EXPECT_EQ(o.text(8), L"walls");
  EXPECT_EQ(o.text(7, L"Standard"), L"Standard");
  EXPECT_EQ(o.text(40, L"none"), L"none");  // a number is no text
}

}  // namespace
}  // namespace zyn::db
