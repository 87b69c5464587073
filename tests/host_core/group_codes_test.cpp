// The one table of group-code kinds, checked at the ranges where the result buffers and the
// database once answered differently.
#include <gtest/gtest.h>

#include "acutads.h"
#include "core/group_codes.h"
#include "core/result_buffers.h"

namespace {

using zyn::GroupCodeKind;
using zyn::RbValueKind;

struct Row {
  int code;
  GroupCodeKind kind;
  RbValueKind held;  // the result-buffer member that holds it
  const char* reason;
};

TEST(GroupCodes, TheFormerlyDisputedRangesFollowTheDxfReference) {
  const Row rows[] = {
      {18, GroupCodeKind::Point, RbValueKind::Point, "10-18 are points"},
      {19, GroupCodeKind::Real, RbValueKind::Real, "19 cannot be a point: its Z code would be 39, the thickness"},
      {20, GroupCodeKind::Real, RbValueKind::Real, "20-37 are Y and Z of points, absorbed by the filers; alone a real"},
      {37, GroupCodeKind::Real, RbValueKind::Real, "the last Z code of 10-17"},
      {105, GroupCodeKind::OwnHandle, RbValueKind::String, "105 is a handle, held as its hexadecimal text"},
      {112, GroupCodeKind::Point, RbValueKind::Point, "110-112 are the UCS origin and axes"},
      {113, GroupCodeKind::Real, RbValueKind::Real, "113-119 are reals: no point uses them"},
      {120, GroupCodeKind::Real, RbValueKind::Real, "120-139 are Y and Z of 110-119 in files"},
      {139, GroupCodeKind::Real, RbValueKind::Real, "the end of the 130s"},
      {210, GroupCodeKind::Point, RbValueKind::Point, "210 is the extrusion direction"},
      {211, GroupCodeKind::Point, RbValueKind::Point, "211-219 are points whose Y and Z are 221-239 (a leader's 211)"},
      {220, GroupCodeKind::Real, RbValueKind::Real, "220-239 are Y and Z of 210-219 in files"},
      {239, GroupCodeKind::Real, RbValueKind::Real, "the end of the 230s"},
      {290, GroupCodeKind::Bool, RbValueKind::Short, "290-299 are booleans, held as a 16-bit integer"},
      {299, GroupCodeKind::Bool, RbValueKind::Short, "the end of the booleans"},
      {310, GroupCodeKind::Binary, RbValueKind::Binary, "310-319 are binary chunks"},
      {319, GroupCodeKind::Binary, RbValueKind::Binary, "the end of the binary chunks"},
      {1013, GroupCodeKind::Point, RbValueKind::Point, "1010-1013 are the xdata points"},
      {1014, GroupCodeKind::Real, RbValueKind::Real, "no xdata point uses 1014-1019"},
      {1020, GroupCodeKind::Real, RbValueKind::Real, "1020-1039 are Y and Z of the xdata points in files"},
      {1039, GroupCodeKind::Real, RbValueKind::Real, "the end of the xdata Z codes"},
      {-4, GroupCodeKind::String, RbValueKind::String, "a filter's conditional operator is text"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(zyn::groupCodeKind(r.code), r.kind) << r.code << ": " << r.reason;
    EXPECT_EQ(zyn::rbValueKind(r.code), r.held) << r.code << ": " << r.reason;
  }
}

TEST(GroupCodes, ReferencesAndTheSentinelHoldWhatTheListsShow) {
  const Row rows[] = {
      {-1, GroupCodeKind::ObjectName, RbValueKind::Name, "the entity's own name"},
      {-2, GroupCodeKind::ObjectName, RbValueKind::Name, "a block's first entity"},
      {-3, GroupCodeKind::None, RbValueKind::None, "the xdata sentinel holds nothing"},
      {5, GroupCodeKind::OwnHandle, RbValueKind::String, "the handle"},
      {320, GroupCodeKind::String, RbValueKind::String, "handles taken as they are stay text"},
      {330, GroupCodeKind::ObjectName, RbValueKind::Name, "330-369 are object ids"},
      {369, GroupCodeKind::ObjectName, RbValueKind::Name, "the end of the object ids"},
      {390, GroupCodeKind::ObjectName, RbValueKind::Name, "a plot style's object id"},
      {481, GroupCodeKind::ObjectName, RbValueKind::Name, "the last pointer code"},
      {1004, GroupCodeKind::Binary, RbValueKind::Binary, "xdata bytes"},
      {1005, GroupCodeKind::String, RbValueKind::String, "an xdata handle stays its text"},
      {1071, GroupCodeKind::Int32, RbValueKind::Long, "the 32-bit xdata integer"},
      {1072, GroupCodeKind::None, RbValueKind::None, "beyond the last group code"},
      {200, GroupCodeKind::None, RbValueKind::None, "a gap in the codes"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(zyn::groupCodeKind(r.code), r.kind) << r.code << ": " << r.reason;
    EXPECT_EQ(zyn::rbValueKind(r.code), r.held) << r.code << ": " << r.reason;
  }
}

TEST(GroupCodes, BuildListTakesAStandAloneCoordinateAsAReal) {
  // 20 is a Y code: acutBuildList reads a double for it, not a pointer to a point.
  resbuf* rb = acutBuildList(20, 2.5, 1014, 7.25, 0);
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(rb->rbnext, nullptr);
  EXPECT_EQ(rb->resval.rreal, 2.5);
  EXPECT_EQ(rb->rbnext->resval.rreal, 7.25);
  acutRelRb(rb);
}

}  // namespace
