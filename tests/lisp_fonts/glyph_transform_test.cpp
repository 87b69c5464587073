// The big-font writer's glyph arithmetic: decoding shape bytes into point records and encoding
// moved and scaled records again.
#include <gtest/gtest.h>

#include "lisp/fonts/glyph_transform.h"

using namespace zyn::fonts;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint8_t s8(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

Bytes named(Bytes body) {
  body.insert(body.begin(), {'X', 0});
  return body;
}

Bytes framed(const Bytes& middle) {
  Bytes out = {0x30, 0, 7, 1};
  for (std::uint8_t b : middle) out.push_back(b);
  for (std::uint8_t b : {7, 2, 0}) out.push_back(b);
  return out;
}

TEST(GlyphDecoding, MovementsBecomeAbsoluteRecords) {
  // Pen down, a vector of length 3 in direction 1 (half step 3 / 2 = 1), a code 8 move, then
  // pen up and a code 12 arc with bulge 40.
  const auto records = decodeGlyph(named({1, 0x31, 8, s8(-5), 2, 2, 12, 1, 1, 40, 0}));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].flag, 1);
  EXPECT_EQ(records[0].x, 3);
  EXPECT_EQ(records[0].y, 1);
  EXPECT_EQ(records[1].x, -2);
  EXPECT_EQ(records[1].y, 3);
  EXPECT_EQ(records[2].flag, 40) << "a bulge arc keeps its bulge byte as the flag";
  EXPECT_EQ(records[2].x, -1);
}

TEST(GlyphDecoding, DroppedCodesAndChords) {
  struct Case {
    Bytes body;
    int x, y;
    std::size_t count;
    const char* reason;
  };
  const Case cases[] = {
      {{10, 10, 0x02}, -10, 10, 1, "radius 10 from octant 0, two octants counter-clockwise: (0,10) - (10,0)"},
      {{10, 10, 0x82}, -10, -10, 1, "clockwise from octant 0 to octant 6: (0,-10) - (10,0)"},
      {{10, 10, 0x11}, -7, 3, 1, "octant 1 to 2: (0,10) - (7,7), 10 / sqrt 2 truncated to 7"},
      {{11, 1, 2, 3, 10, 0x02}, -10, 10, 1, "a fractional arc: three bytes passed over, then as code 10"},
      {{3, 2, 4, 2, 5, 6, 7, 1, 13, 1, 1, 5, 0, 0, 0x10}, 1, 0, 1, "scale, push, pop, subshape, multiple arcs left out"},
      {{14, 8, 5, 5, 0x10}, 1, 0, 1, "14 drops the next command with its operands"},
      {{9, 1, 0, 2, 0, 0, 0, 0x14}, 3, 1, 3, "one record per pair of code 9"},
      {{0, 0x10}, 1, 0, 1, "an end byte inside the data does not end the decoding"},
  };
  for (const Case& c : cases) {
    const auto records = decodeGlyph(named(c.body));
    ASSERT_EQ(records.size(), c.count) << c.reason;
    EXPECT_EQ(records.back().x, c.x) << c.reason;
    EXPECT_EQ(records.back().y, c.y) << c.reason;
  }
}

TEST(GlyphDecoding, BulgeBytesOfZeroAndOneReadAsPenStates) {
  // Pen down, a bulge arc with bulge 0, then one with bulge 1: the flags cannot tell them from
  // pen up and pen down, so they are written again as plain moves.
  const auto records = decodeGlyph(named({1, 0x10, 12, 2, 0, 0, 12, 0, 2, 1, 0}));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].flag, 0);
  EXPECT_EQ(records[2].flag, 1);
  EXPECT_EQ(encodeGlyph(records), framed({8, 1, 0, 8, 2, 0, 1, 8, 0, 2}))
      << "to (1, 0) pen up as the first record, the 0-bulge arc a pen-up move, the 1-bulge arc a pen-down one";
}

TEST(GlyphTransforming, ScalesAndShiftsRoundingHalvesAway) {
  std::vector<PointRecord> records = {{1, 10, 20}, {1, -3, 5}};
  transformGlyph(records, {0.5, 1.5, 1, 0, 10});
  // x' = 0.5 (x - 10), y' = 1.5 y: 0 and 30; -6.5 rounds to -7 and 7.5 to 8.
  EXPECT_EQ(records[0].x, 0);
  EXPECT_EQ(records[0].y, 30);
  EXPECT_EQ(records[1].x, -7);
  EXPECT_EQ(records[1].y, 8);
}

TEST(GlyphEncoding, MovesAndPenChanges) {
  struct Case {
    std::vector<PointRecord> records;
    Bytes middle;
    const char* reason;
  };
  const Case cases[] = {
      {{{0, 200, 0}}, {8, 100, 0, 8, 100, 0}, "a difference of 200 is two moves of 100"},
      {{{0, -201, 3}}, {8, s8(-100), 1, 8, s8(-101), 2}, "halves truncate toward zero in each coordinate"},
      {{{0, 0, 0}, {1, 1, 0}, {1, 2, 0}}, {8, 0, 0, 1, 8, 1, 0, 8, 1, 0}, "two pen-down records: two code-8 moves"},
      {{{0, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 2, 2}}, {8, 0, 0, 1, 9, 1, 0, 1, 0, 0, 2, 0, 0},
       "three pen-down records: one code 9 with three pairs"},
      {{{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 2, 0}}, {8, 0, 0, 1, 9, 1, 0, 1, 0, 0, 0},
       "a zero pair is left out of code 9"},
      {{{0, 0, 0}, {1, 1, 0}, {0, 5, 5}, {0, 6, 6}}, {8, 0, 0, 1, 8, 1, 0, 2, 8, 4, 5, 8, 1, 1},
       "a pen-up record after pen-down ones lifts the pen"},
      {{{0, 0, 0}, {1, 1, 0}, {0, 5, 5}}, {8, 0, 0, 1, 8, 1, 0}, "a pen-up record last after pen down is dropped"},
      {{{0, 0, 0}, {1, 0, 0}}, {8, 0, 0, 1}, "a zero difference writes nothing after the pen change"},
      {{{0, 0, 0}, {30, 4, 2}}, {8, 0, 0, 1, 12, 4, 2, 30}, "a bulge arc puts the pen down and keeps its bulge"},
      {{}, {}, "no records: only the frame"},
  };
  for (const Case& c : cases) EXPECT_EQ(encodeGlyph(c.records), framed(c.middle)) << c.reason;
}

TEST(GlyphEncoding, FixedShapesAndHeight) {
  EXPECT_EQ(generatedHeight(16), 112) << "the largest multiple of 16 not above 127";
  EXPECT_EQ(generatedHeight(30), 120);
  EXPECT_EQ(generatedHeight(64), 64) << "64 and more stay";
  // h = 112: trunc(-0.4 * 112 - 0.5) = trunc(-45.3) = -45; trunc(-112 / 5 - 0.5) = trunc(-22.9) = -22.
  EXPECT_EQ(cellStartShape(112), (Bytes{0x30, 0, 5, 2, 14, 8, s8(-45), s8(-112), 0}));
  EXPECT_EQ(cellEndShape(112),
            (Bytes{0x30, 0, 6, 2, 8, 112, 0, 14, 8, s8(-112), s8(-112), 14, 8, 0, s8(-22), 0}));
}

}  // namespace
