// The host's slide and slide-library readers: records, byte order, headers, damage.
#include <gtest/gtest.h>

#include "file_builders.h"
#include "io/slide_picture.h"
#include "io/slide_reader.h"
#include "test_support.h"

namespace zyn::io {
namespace {

using test::Bytes;
using test::SlideBuilder;

struct V {
  int fx, fy, tx, ty, colour;
};

std::vector<V> vectorsOf(const Slide& s) {
  std::vector<V> out;
  for (const SlideRecord& r : s.records)
    if (r.kind == SlideRecord::Kind::Vector)
      out.push_back({r.vector.from.x, r.vector.from.y, r.vector.to.x, r.vector.to.y, r.vector.colour});
  return out;
}

void expectVectors(const Slide& s, const std::vector<V>& expected) {
  auto got = vectorsOf(s);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("vector " + std::to_string(i));
    EXPECT_EQ(got[i].fx, expected[i].fx);
    EXPECT_EQ(got[i].fy, expected[i].fy);
    EXPECT_EQ(got[i].tx, expected[i].tx);
    EXPECT_EQ(got[i].ty, expected[i].ty);
    EXPECT_EQ(got[i].colour, expected[i].colour);
  }
}

SlideBuilder everyVectorKind(bool bigEndian) {
  SlideBuilder b(1000, 500, bigEndian);
  b.vector(10, 20, 30, 40).offsetVector(5, -5, 1, 2).commonEndpoint(3, 4).colour(3).vector(100, 100, 200, 100).end();
  return b;
}

const std::vector<V> kEveryVectorKind = {
    {10, 20, 30, 40, 7},  // a full vector; colour 7 until a colour record comes
    {15, 15, 11, 22, 7},  // offsets from the last point, the from-point (10, 20) of the vector before
    {15, 15, 18, 19, 7},  // from the last point, the offset vector's from-point, to it moved by (3, 4)
    {100, 100, 200, 100, 3},
};

TEST(SlideReader, ReadsEveryVectorKindWithTheColourInForce) {
  Slide s = readSlide(everyVectorKind(false).bytes());
  ASSERT_TRUE(s.readable);
  EXPECT_TRUE(s.complete);
  EXPECT_TRUE(s.problems.empty());
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(s.highX, 1000);
  EXPECT_EQ(s.highY, 500);
  expectVectors(s, kEveryVectorKind);
}

TEST(SlideReader, SlideOfTheOtherByteOrderReadsTheSame) {
  // Its test number reads 0x3412, so every word is swapped, the header's dots included.
  Slide s = readSlide(everyVectorKind(true).bytes());
  ASSERT_TRUE(s.readable);
  EXPECT_TRUE(s.swappedBytes);
  EXPECT_EQ(s.highX, 1000);
  EXPECT_EQ(s.highY, 500);
  expectVectors(s, kEveryVectorKind);
}

TEST(SlideReader, OffsetsWrapAroundTheScreenWords) {
  // Dots are unsigned 16-bit: 2 less 5 is 65533.
  SlideBuilder b;
  b.vector(2, 2, 9, 9).commonEndpoint(-5, 0).end();
  expectVectors(readSlide(b.bytes()), {{2, 2, 9, 9, 7}, {2, 2, 65533, 2, 7}});
}

TEST(SlideReader, FillKeepsItsVerticesAndColour) {
  SlideBuilder b;
  b.colour(1).fill({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).vector(1, 1, 2, 2).end();
  Slide s = readSlide(b.bytes());
  ASSERT_EQ(s.records.size(), 2u);
  ASSERT_EQ(s.records[0].kind, SlideRecord::Kind::Fill);
  const SlideFill& f = s.records[0].fill;
  EXPECT_EQ(f.colour, 1);
  ASSERT_EQ(f.vertices.size(), 4u);
  EXPECT_EQ(f.vertices[2].x, 10);
  EXPECT_EQ(f.vertices[2].y, 10);
  EXPECT_TRUE(s.complete);
}

TEST(SlideReader, ReadsTheOldLevelOneHeader) {
  // The old header: id, type, level 1, the dots, the aspect ratio as an 8-byte double, the fill
  // flag and a filler byte: 34 bytes before the first record.
  Bytes b;
  test::putText(b, std::string("AutoCAD Slide\r\n\x1a\0V\x01", 19));
  test::put16(b, 640), test::put16(b, 480);
  double aspect = 4.0 / 3.0;
  uint8_t raw[8];
  std::memcpy(raw, &aspect, 8);
  b.insert(b.end(), raw, raw + 8);
  test::put16(b, 0), b.push_back(0);
  for (unsigned w : {1u, 2u, 3u, 4u, 0xFC00u}) test::put16(b, w);
  Slide s = readSlide(b);
  ASSERT_TRUE(s.readable) << (s.problems.empty() ? "" : s.problems[0]);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.highX, 640);
  EXPECT_DOUBLE_EQ(s.aspect, 4.0 / 3.0);
  expectVectors(s, {{1, 2, 3, 4, 7}});
  EXPECT_TRUE(s.complete);
}

struct Damaged {
  const char* name;
  Bytes bytes;
  bool readable;
  size_t records;       // what was read before the damage
  const char* problem;  // part of the message
};

Bytes cut(Bytes b, size_t drop) {
  b.resize(b.size() - drop);
  return b;
}

Bytes withLevel(Bytes b, uint8_t level) {
  b[18] = level;
  return b;
}

TEST(SlideReader, DamagedSlidesGiveWhatCameBeforeTheDamageAndSayWhy) {
  Bytes twoVectors = SlideBuilder().vector(1, 1, 2, 2).vector(3, 3, 4, 4).end().bytes();
  Bytes filled = SlideBuilder().vector(1, 1, 2, 2).fill({{0, 0}, {5, 0}, {5, 5}}).end().bytes();
  Bytes badFill = filled;
  badFill[31 + 8 + 6 + 6 * 2] = 0x12;  // the second vertex record's flag word is no fill record
  std::vector<Damaged> cases = {
      {"garbage", Bytes(40, 0x41), false, 0, "not a slide"},
      {"empty file", Bytes(), false, 0, "not a slide"},
      {"header cut short", cut(twoVectors, twoVectors.size() - 24), false, 0, "cut short"},
      {"unknown level", withLevel(twoVectors, 3), false, 0, "level 3"},
      {"cut inside the second vector", cut(twoVectors, 5), true, 1, "ends inside a record"},
      {"no end record", cut(twoVectors, 2), true, 2, "without its end record"},
      {"cut inside a fill", cut(filled, 9), true, 1, "inside a solid fill"},
      {"a fill vertex that is no fill record", badFill, true, 1, "solid fill record"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.name);
    Slide s = readSlide(c.bytes);
    EXPECT_EQ(s.readable, c.readable);
    EXPECT_EQ(s.records.size(), c.records);
    EXPECT_FALSE(s.complete);
    ASSERT_FALSE(s.problems.empty());
    EXPECT_NE(s.problems[0].find(c.problem), std::string::npos) << s.problems[0];
  }
}

TEST(SlideLibraryReader, DirectoryGivesEachSlideItsBytes) {
  Bytes one = SlideBuilder().vector(1, 1, 2, 2).end().bytes();
  Bytes two = SlideBuilder().vector(5, 5, 6, 6).vector(7, 7, 8, 8).end().bytes();
  Bytes lib = test::slideLibrary({{"ONE", one}, {"TWO", two}});
  SlideLibrary l = readSlideLibrary(lib);
  ASSERT_TRUE(l.readable);
  EXPECT_TRUE(l.problems.empty());
  ASSERT_EQ(l.entries.size(), 2u);
  // Header 32 bytes, two entries and the terminator of 36 each: the data begins at 140.
  EXPECT_EQ(l.entries[0].offset, 140u);
  EXPECT_EQ(l.entries[0].length, one.size());
  EXPECT_EQ(l.entries[1].offset, 140u + one.size());
  EXPECT_EQ(l.entries[1].length, two.size());
  const SlideLibraryEntry* found = findLibrarySlide(l, "two");  // letter case ignored
  ASSERT_NE(found, nullptr);
  Slide s = readSlide(std::span<const uint8_t>(lib).subspan(found->offset, found->length));
  expectVectors(s, {{5, 5, 6, 6, 7}, {7, 7, 8, 8, 7}});
  EXPECT_EQ(findLibrarySlide(l, "TW"), nullptr);  // names match whole
}

TEST(SlideLibraryReader, DamagedLibrariesAreNamed) {
  Bytes one = SlideBuilder().vector(1, 1, 2, 2).end().bytes();
  Bytes lib = test::slideLibrary({{"ONE", one}, {"TWO", one}});
  Bytes outside = lib;
  outside[32 + 36 + 32] = 0xFF, outside[32 + 36 + 35] = 0x7F;  // TWO's offset far past the end
  SlideLibrary l = readSlideLibrary(outside);
  ASSERT_EQ(l.entries.size(), 1u);
  EXPECT_EQ(l.entries[0].name, "ONE");
  ASSERT_EQ(l.problems.size(), 1u);
  EXPECT_NE(l.problems[0].find("TWO"), std::string::npos);

  Bytes noTerminator(lib.begin(), lib.begin() + 32 + 36 + 10);
  SlideLibrary t = readSlideLibrary(noTerminator);
  EXPECT_TRUE(t.entries.empty());
  ASSERT_FALSE(t.problems.empty());
  EXPECT_NE(t.problems[0].find("terminator"), std::string::npos);

  EXPECT_FALSE(readSlideLibrary(one).readable);  // a slide is no library
}

TEST(SlidePicture, ScreenIsTheFrameAndDotsFollowTheAspectRatio) {
  // 200 by 100 dots on a square screen: each dot is half as wide as it is high.
  SlideBuilder b(200, 100, false, 10000000);
  b.vector(200, 100, 0, 0).colour(0).vector(0, 0, 10, 0).fill({{0, 0}, {200, 0}, {200, 100}}).end();
  Picture p = slidePicture(readSlide(b.bytes()));
  ASSERT_TRUE(p.frame);
  EXPECT_DOUBLE_EQ(p.frame->maxX, 100.0);
  EXPECT_DOUBLE_EQ(p.frame->maxY, 100.0);
  ASSERT_EQ(p.primitives.size(), 3u);
  EXPECT_DOUBLE_EQ(p.primitives[0].vertices[0].x, 100.0);
  EXPECT_DOUBLE_EQ(p.primitives[0].vertices[0].y, 100.0);
  EXPECT_EQ(p.primitives[1].colour, 7);  // colour 0 draws as the foreground
  EXPECT_EQ(p.primitives[2].kind, PrimitiveKind::Fill);
  EXPECT_DOUBLE_EQ(p.primitives[2].vertices[1].x, 100.0);
}

class SlideFixtures : public ::testing::Test {
 protected:
  void SetUp() override { ZYN_REQUIRE_FIXTURES(); }
  Bytes read(const std::string& name) {
    std::string s = test::readFile(test::fixturesDir() / "slides" / name);
    return Bytes(s.begin(), s.end());
  }
};

TEST_F(SlideFixtures, LibrarySlideOneIsADiagonalAMarkAndASquare) {
  Bytes lib = read("mylib.slb");
  SlideLibrary l = readSlideLibrary(lib);
  ASSERT_EQ(l.entries.size(), 2u);
  EXPECT_EQ(l.entries[0].name, "SLIDE1");
  EXPECT_EQ(l.entries[1].name, "SLIDE2");
  const SlideLibraryEntry* e = findLibrarySlide(l, "SLIDE1");
  ASSERT_NE(e, nullptr);
  Slide s = readSlide(std::span<const uint8_t>(lib).subspan(e->offset, e->length));
  ASSERT_TRUE(s.readable);
  EXPECT_TRUE(s.complete);
  EXPECT_EQ(s.highX, 572);
  EXPECT_EQ(s.highY, 292);
  // Worked out from the slide's bytes: colour 7, a vector from the top corner to the origin;
  // colour 3, a vector; colour 1, an offset vector from the last point (15, 50) and three
  // common-endpoint vectors that close a square of 33 by 25 dots on the origin.
  expectVectors(s, {{572, 292, 0, 0, 7},
                    {15, 50, 15, 19, 3},
                    {33, 25, 33, 0, 1},
                    {33, 25, 0, 25, 1},
                    {0, 25, 0, 0, 1},
                    {0, 0, 33, 0, 1}});
}

TEST_F(SlideFixtures, EverySlideReadsWholeAndStaysOnItsScreen) {
  std::vector<std::pair<std::string, Bytes>> slides = {{"slide_up.sld", read("slide_up.sld")},
                                                        {"slide_dn.sld", read("slide_dn.sld")}};
  Bytes lib = read("mylib.slb");
  for (const SlideLibraryEntry& e : readSlideLibrary(lib).entries)
    slides.emplace_back(e.name, Bytes(lib.begin() + e.offset, lib.begin() + e.offset + e.length));
  for (const auto& [name, bytes] : slides) {
    SCOPED_TRACE(name);
    Slide s = readSlide(bytes);
    ASSERT_TRUE(s.readable);
    EXPECT_TRUE(s.complete);
    EXPECT_TRUE(s.problems.empty());
    EXPECT_FALSE(s.records.empty());
    for (const V& v : vectorsOf(s)) {
      EXPECT_LE(std::max(v.fx, v.tx), s.highX);
      EXPECT_LE(std::max(v.fy, v.ty), s.highY);
    }
  }
}

}  // namespace
}  // namespace zyn::io
