// rdsld: slides listed as chains of points, colours and fills, fitted to the view; the record
// walk that drawing shares; damaged slides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "lisp/slides/slide_records.h"
#include "slide_test_files.h"
#include "test_support.h"

using namespace zyn::slides;

namespace {

using slides_test::lispPath;
using slides_test::SlideBytes;

// The host's view is 9 high around (6, 4.5). A slide 1200 by 900 dots then has the scale
// 9 / 900 = 0.01, its left edge at 6 - 0.01 * 1200 / 2 = 0 and its bottom at 4.5 - 9 / 2 = 0:
// the dot (x, y) lands on (x / 100, y / 100).
constexpr int kHighX = 1200, kHighY = 900;

class SlideListing : public ::testing::Test {
 protected:
  std::string listed(const SlideBytes& slide) {
    slides_test::writeBytes(dir_ / "S.SLD", slide.bytes());
    return host_.eval1("(rdsld \"\" " + lispPath(dir_ / "s") + ")");
  }
  zyn::test::TempDir dir_;
  zyn::test::ModuleHost host_;
};

TEST_F(SlideListing, RecordsBecomeChainsColoursAndFills) {
  struct Case {
    SlideBytes slide;
    const char* printed;
    const char* reason;
  };
  const Case cases[] = {
      {SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).vector(300, 0, 200, 0).vector(500, 500, 400, 400).end(),
       "(((1.0 0.0 0.0) (2.0 0.0 0.0) (3.0 0.0 0.0)) ((4.0 4.0 0.0) (5.0 5.0 0.0)))",
       "the first chain starts with its to-point; the second vector's to-point is the last point, so its "
       "from-point joins; the third joins nothing and starts a new chain"},
      {SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).vector(200, 0, 200, 300).end(),
       "(((1.0 0.0 0.0) (2.0 0.0 0.0) (2.0 3.0 0.0)))",
       "a from-point on the last point appends the to-point"},
      {SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).colour(3).vector(300, 0, 200, 0).end(),
       "(((1.0 0.0 0.0) (2.0 0.0 0.0)) (\"C\" \"3\") ((2.0 0.0 0.0) (3.0 0.0 0.0)))",
       "a colour closes the chain, so the next vector starts its own although it joins"},
      {SlideBytes(kHighX, kHighY).commonEndpoint(10, -20).commonEndpoint(-10, -80).end(),
       "(((12.0 9.0 0.0) (12.1 8.8 0.0) (12.0 8.0 0.0)))",
       "common-endpoint vectors start at the last point, which is (high x, high y) before any record"},
      {SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).offsetVector(10, 20, -10, 5).end(),
       "(((1.0 0.0 0.0) (2.0 0.0 0.0)) ((1.9 0.05 0.0) (2.1 0.2 0.0)))",
       "offsets from the last point (200, 0): to (190, 5), from (210, 20), in a chain of their own"},
      {SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).fill({{0, 0}, {100, 0}, {100, 100}, {0, 100}}).end(),
       "(((1.0 0.0 0.0) (2.0 0.0 0.0)) (\"S\" (0.0 0.0 0.0) (1.0 0.0 0.0) (1.0 1.0 0.0) (0.0 1.0 0.0)))",
       "a fill closes the chain and lists its vertices in file order"},
      {SlideBytes(kHighX, kHighY).word(0xFC01).word(0x8000).vector(200, 0, 100, 0).end().vector(1, 1, 2, 2),
       "(((1.0 0.0 0.0) (2.0 0.0 0.0)))", "unknown words are skipped; nothing after the end record counts"},
      {SlideBytes(kHighX, kHighY).colour(255).end(), "((\"C\" \"255\"))", "the colour number is the low byte"},
      {SlideBytes(kHighX, kHighY).end(), "nil", "nothing drawable"},
  };
  for (const Case& c : cases) EXPECT_EQ(listed(c.slide), c.printed) << c.reason;
}

TEST_F(SlideListing, OtherByteOrderGivesTheSameLists) {
  auto records = [](SlideBytes slide) {
    return slide.vector(200, 0, 100, 0).commonEndpoint(-5, 7).colour(2).fill({{0, 0}, {600, 0}, {600, 900}}).end();
  };
  const std::string little = listed(records(SlideBytes(kHighX, kHighY, false)));
  ASSERT_NE(little, "nil");
  EXPECT_EQ(listed(records(SlideBytes(kHighX, kHighY, true))), little)
      << "every word swapped, the test number telling so, reads the same";
}

TEST_F(SlideListing, LibraryMembersAndArguments) {
  const std::string slide = SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).end().bytes();
  slides_test::writeBytes(dir_ / "lib.slb", slides_test::libraryBytes({{"XA1", "1", "junk"}, {"XA12", "2", slide}}));
  const std::string lib = lispPath(dir_ / "lib");
  const char* const expected = "(((1.0 0.0 0.0) (2.0 0.0 0.0)))";
  EXPECT_EQ(host_.eval1("(rdsld " + lib + " \"c:\\\\any\\\\folder\\\\xa12.sld\")"), expected)
      << "the member is the upper-cased file name of sld; the library file is found in any case";
  EXPECT_EQ(host_.eval1("(rdsld " + lib + " \"xa12\" \"x\")"), expected) << "a mode other than P or L lists";
  EXPECT_EQ(host_.eval1("(rdsld " + lib + " \"xa1\")"), "nil") << "XA1's data is not a slide";
  EXPECT_EQ(host_.eval1("(rdsld " + lib + " \"xa9\")"), "nil") << "no such member";
  EXPECT_EQ(host_.eval1("(rdsld " + lib + ")"), "nil") << "no slide argument";
  EXPECT_EQ(host_.eval1("(rdsld 1 \"xa12\")"), "nil") << "the library must be a string";
}

TEST_F(SlideListing, DamagedSlidesGiveWhatWasReadBeforeTheDamage) {
  const SlideBytes header(kHighX, kHighY);
  std::string wrongLevel = SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).end().bytes();
  wrongLevel[18] = 1;
  struct Case {
    std::string bytes;
    const char* printed;
    const char* reason;
  };
  const Case cases[] = {
      {header.bytes().substr(0, 25), "nil", "a header cut short"},
      {wrongLevel, "nil", "a header of another level"},
      {SlideBytes(kHighX, 0).vector(200, 0, 100, 0).end().bytes(), "nil", "no height: nothing can be fitted to the view"},
      {SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).vector(300, 0, 200, 0).bytes().substr(0, 31 + 8 + 5),
       "(((1.0 0.0 0.0) (2.0 0.0 0.0)))", "a vector cut in the middle ends the slide"},
      {SlideBytes(kHighX, kHighY).vector(200, 0, 100, 0).bytes(), "(((1.0 0.0 0.0) (2.0 0.0 0.0)))",
       "no end record"},
      {SlideBytes(kHighX, kHighY).word(0xFD00).word(0xFFFF).word(0).word(0xFD00).word(100).word(200).bytes(),
       "((\"S\" (1.0 2.0 0.0)))", "a fill of 65535 vertices that breaks off after one"},
      {SlideBytes(kHighX, kHighY).word(0xFD00).word(3).word(0).word(0xFD00).word(100).word(200).word(0x1234).word(1).word(1).bytes(),
       "((\"S\" (1.0 2.0 0.0)))", "a vertex record without its flag word ends the fill and the slide"},
      {SlideBytes(kHighX, kHighY).commonEndpoint(1, 1).bytes().substr(0, 31 + 2), "nil",
       "a common-endpoint vector without its second byte"},
  };
  for (const Case& c : cases) {
    slides_test::writeBytes(dir_ / "S.SLD", c.bytes);
    EXPECT_EQ(host_.eval1("(rdsld \"\" " + lispPath(dir_ / "s") + ")"), c.printed) << c.reason;
  }
}

TEST(SlideRecords, FixtureSlidesAreRead) {
  ZYN_REQUIRE_FIXTURES();
  zyn::test::ModuleHost host;
  for (const char* name : {"slide_up", "slide_dn"}) {
    const std::string printed = host.eval1("(rdsld \"\" " + lispPath(zyn::test::fixturesDir() / "slides" / name) + ")");
    // Both begin with the colour word FF05 twice.
    EXPECT_EQ(printed.rfind("((\"C\" \"5\") (\"C\" \"5\") ((", 0), 0u) << name << ": " << printed;
  }
}

// What the walk tells a sink that keeps drawing across a colour change, as the drawing does.
class RecordingSink : public SlideSink {
 public:
  void startChain(SlideDot first) override { text += "start " + dot(first) + ";"; }
  void addPoint(SlideDot next) override { text += "add " + dot(next) + ";"; }
  void endChain() override { text += "end;"; }
  void colour(int number) override { text += "colour " + std::to_string(number) + ";"; }
  void solidFill(const std::vector<SlideDot>& vertices, bool complete) override {
    text += "fill";
    for (SlideDot v : vertices) text += " " + dot(v);
    text += complete ? ";" : " (cut);";
  }
  bool colourEndsChain() const override { return false; }
  std::string text;

 private:
  static std::string dot(SlideDot d) { return std::to_string(d.x) + "," + std::to_string(d.y); }
};

std::string walked(const std::string& bytes) {
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  SlideHeaderInfo header;
  RecordingSink sink;
  if (readSlideHeader(file, &header)) walkSlide(file, header, sink);
  std::fclose(file);
  return sink.text;
}

TEST(SlideRecords, DrawingKeepsTheChainAcrossAColour) {
  EXPECT_EQ(walked(SlideBytes(10, 10).vector(2, 0, 1, 0).colour(3).vector(3, 0, 2, 0).end().bytes()),
            "start 1,0;add 2,0;colour 3;add 3,0;end;")
      << "the colour goes to the open chain, which the next vector still joins";
  EXPECT_EQ(walked(SlideBytes(10, 10).commonEndpoint(-1, 0).offsetVector(-1, -1, 0, 0).fill({{1, 1}, {2, 2}, {3, 1}}).end().bytes()),
            "start 10,10;add 9,10;end;start 9,10;add 8,9;end;fill 1,1 2,2 3,1;")
      << "the offset vector starts at the last point (9, 10); a fill ends the chain first";
  EXPECT_EQ(walked(SlideBytes(10, 10).commonEndpoint(-20, -20).end().bytes()),
            "start 10,10;add 65526,65526;end;") << "dot positions wrap at 16 bits";
}

// The number of entities of a type in the drawing, and the colour group of the last one.
const char* const kCountEntities =
    "(defun count-of (type / e n) (setq e (entnext) n 0)"
    "  (while e (if (= (cdr (assoc 0 (entget e))) type) (setq n (1+ n))) (setq e (entnext e))) n)";

TEST(SlideRecords, DrawingThroughTheCommandProcessor) {
  struct Case {
    const char* mode;
    const char* chainType;
    int chains;
    const char* reason;
  };
  const Case cases[] = {
      {"l", "LINE", 3, "LINE makes a segment of each pair of points: 2 in the joined chain, 1 alone"},
      {"P", "LWPOLYLINE", 2, "PLINE makes one polyline of each chain"},
  };
  for (const Case& c : cases) {
    zyn::test::ModuleHost host;
    zyn::test::TempDir dir;
    // A chain of three points, a colour, a vector alone, fills of 3, 4 and 5 vertices.
    slides_test::writeBytes(dir / "S.SLD", SlideBytes(kHighX, kHighY)
                                               .vector(200, 0, 100, 0)
                                               .vector(300, 0, 200, 0)
                                               .colour(1)
                                               .vector(500, 500, 400, 400)
                                               .fill({{0, 0}, {100, 0}, {100, 100}})
                                               .fill({{0, 200}, {100, 200}, {100, 300}, {0, 300}})
                                               .fill({{0, 400}, {100, 400}, {150, 450}, {100, 500}, {0, 500}})
                                               .end()
                                               .bytes());
    const std::string before = host.eval1("(getvar \"cecolor\")");
    const std::string printed = host.eval1("(rdsld \"\" " + lispPath(dir / "s") + " \"" + c.mode + "\")");
    if (printed.find("not available yet") != std::string::npos) GTEST_SKIP() << "the host has no command processor yet";
    EXPECT_EQ(printed, "") << c.reason << ": drawing gives no value";
    EXPECT_EQ(host.eval1("(getvar \"cecolor\")"), before) << "CECOLOR is restored";
    host.eval1(kCountEntities);
    EXPECT_EQ(host.eval1(std::string("(count-of \"") + c.chainType + "\")"), std::to_string(c.chains)) << c.reason;
    EXPECT_EQ(host.eval1("(count-of \"SOLID\")"), "4") << "a triangle, a quadrilateral, and a quadrilateral and a triangle";
    EXPECT_EQ(host.eval1("(cdr (assoc 62 (entget (entlast))))"), "1")
        << "the last solid is drawn after the colour record set CECOLOR to 1";
  }
}

// Each member of the fixture library drawn with LINE: one segment for every point that the walk
// adds to a chain (the walk itself is tested above), one solid for a fill of 3 or 4 vertices
// and one more for each further vertex.
TEST(SlideRecords, FixtureMembersAreDrawn) {
  ZYN_REQUIRE_FIXTURES();
  const std::filesystem::path fixture = zyn::test::fixturesDir() / "slides" / "mylib";
  const slides_test::Library library = slides_test::readLibrary(zyn::test::readFile(fixture.string() + ".slb"));
  ASSERT_TRUE(library.ok);
  for (std::size_t i = 0; i < library.entries.size(); ++i) {
    const std::string walk = walked(library.data[i]);
    int segments = 0, solids = 0;
    for (std::size_t at = walk.find("add "); at != std::string::npos; at = walk.find("add ", at + 1)) ++segments;
    for (std::size_t at = walk.find("fill"); at != std::string::npos; at = walk.find("fill", at + 1)) {
      const std::string fill = walk.substr(at, walk.find(';', at) - at);
      const int vertices = static_cast<int>(std::count(fill.begin(), fill.end(), ','));
      if (vertices >= 3) solids += vertices <= 4 ? 1 : vertices - 3;
    }
    zyn::test::ModuleHost host;
    const std::string printed = host.eval1("(rdsld " + lispPath(fixture) + " \"" + library.entries[i].name + "\" \"L\")");
    if (printed.find("not available yet") != std::string::npos) GTEST_SKIP() << "the host has no command processor yet";
    EXPECT_EQ(printed, "") << library.entries[i].name;
    host.eval1(kCountEntities);
    EXPECT_EQ(host.eval1("(count-of \"LINE\")"), std::to_string(segments)) << library.entries[i].name;
    EXPECT_EQ(host.eval1("(count-of \"SOLID\")"), std::to_string(solids)) << library.entries[i].name;
  }
}

}  // namespace
