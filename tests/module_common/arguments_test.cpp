// The argument readers every family shares: which node types each accepts and what it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <limits>

#include "common/arguments.h"
#include "result_nodes.h"

namespace {

using namespace zyn::common;
using zyn::test::longNode;
using zyn::test::realNode;
using zyn::test::shortNode;

resbuf stringNode(wchar_t* text) {
  resbuf node{};
  node.restype = RTSTR;
  node.resval.rstring = text;
  return node;
}

TEST(StringArgument, OnlyAStringNodeWithText) {
  wchar_t text[] = L"abc";
  resbuf withText = stringNode(text);
  resbuf withoutText = stringNode(nullptr);
  resbuf number = shortNode(1);
  EXPECT_EQ(stringArgument(&withText), text);
  EXPECT_EQ(stringArgument(&withoutText), nullptr);
  EXPECT_EQ(stringArgument(&number), nullptr);
  EXPECT_EQ(stringArgument(nullptr), nullptr);
}

TEST(NumberReaders, RealsAndShortsAsReals) {
  double value = -1.0;
  resbuf s = shortNode(-7);
  resbuf r = realNode(2.5);
  resbuf l = longNode(3);
  EXPECT_TRUE(realArgument(&s, &value));
  EXPECT_EQ(value, -7.0);
  EXPECT_TRUE(realArgument(&r, &value));
  EXPECT_EQ(value, 2.5);
  // A long is not among the numbers of the geometry and font functions.
  EXPECT_FALSE(realArgument(&l, &value));
  EXPECT_FALSE(realArgument(nullptr, &value));
  EXPECT_EQ(value, 2.5);
}

TEST(PointReaders, ATwoDimensionalPointLiesAtZeroAndTakingSteps) {
  resbuf flat{};
  flat.restype = RTPOINT;
  flat.resval.rpoint[X] = 1.0;
  flat.resval.rpoint[Y] = 2.0;
  flat.resval.rpoint[Z] = 99.0;  // not part of a 2D point
  resbuf next = realNode(4.0);
  flat.rbnext = &next;
  ads_point p{};
  const resbuf* walk = &flat;
  ASSERT_TRUE(takePoint(walk, p));
  EXPECT_EQ(p[X], 1.0);
  EXPECT_EQ(p[Y], 2.0);
  EXPECT_EQ(p[Z], 0.0);
  EXPECT_EQ(walk, &next);
  // A number is no point: nothing read, the walk stays.
  EXPECT_FALSE(takePoint(walk, p));
  EXPECT_EQ(walk, &next);
  double value = 0.0;
  ASSERT_TRUE(takeNumber(walk, value));
  EXPECT_EQ(value, 4.0);
  EXPECT_EQ(walk, nullptr);
}

TEST(ClampedInt, TruncatesTowardZeroAndClamps) {
  struct Case {
    double real;
    int expected;
    const char* why;
  } cases[] = {
      {2.9, 2, "toward zero"},
      {-2.9, -2, "toward zero from below"},
      {1e12, INT_MAX, "above the range: the largest int"},
      {-1e12, INT_MIN, "below the range: the smallest int"},
      {std::numeric_limits<double>::quiet_NaN(), 0, "NaN reads as 0"},
  };
  for (const Case& c : cases) {
    resbuf node = realNode(c.real);
    int value = -5;
    EXPECT_TRUE(clampedIntArgument(&node, &value)) << c.why;
    EXPECT_EQ(value, c.expected) << c.why;
  }
  resbuf s = shortNode(-3);
  int value = 0;
  EXPECT_TRUE(clampedIntArgument(&s, &value));
  EXPECT_EQ(value, -3);
  resbuf l = longNode(3);
  EXPECT_FALSE(clampedIntArgument(&l, &value));
}

TEST(TruncatedNumber, OutOfRangeGivesNothingAndLongsOnlyWhereAccepted) {
  resbuf big = realNode(3e9);
  resbuf nan = realNode(std::nan(""));
  resbuf edge = realNode(-2147483648.7);  // truncates to the smallest 32-bit value
  resbuf l = longNode(100000);
  EXPECT_FALSE(shortOrRealNumber(&big).has_value());
  EXPECT_FALSE(shortOrRealNumber(&nan).has_value());
  EXPECT_EQ(shortOrRealNumber(&edge), std::optional<std::int32_t>(INT32_MIN));
  EXPECT_FALSE(shortOrRealNumber(&l).has_value());
  EXPECT_EQ(truncatedNumber(&l), std::optional<std::int32_t>(100000));
  EXPECT_FALSE(truncatedNumber(&big).has_value());
}

}  // namespace
