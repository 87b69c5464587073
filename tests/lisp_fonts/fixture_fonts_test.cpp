// The real fonts: a mixed Chinese and Latin text through ISO.shx and hztxt.shx, the unifont
// simplex.shx, and hztxt.shx written again by chshx and read back character by character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "font_test_host.h"
#include "platform/utf8.h"
#include "zyn_kernal.h"

namespace {

using fonts_test::FontHost;
using fonts_test::parsePoints;
using fonts_test::Pt;

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void add(const Pt& p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
};

class FixtureFonts : public ::testing::Test {
 protected:
  void SetUp() override { ZYN_REQUIRE_FIXTURES(); }
  std::vector<Pt> rdshx(const std::string& text, const std::string& at, const char* big = "hztxt") {
    return parsePoints(host_.eval("(rdshx " + fonts_test::lispString(text) + " '" + at + " 10 1 \"ISO\" \"" + big + "\")"));
  }
  FontHost host_;
};

TEST_F(FixtureFonts, MixedTextIsEachCharacterInTurn) {
  const std::vector<std::string> characters = {"建", "筑", "设", "计", "A", "B", "C", "1", "2", "3"};
  std::string text;
  for (const auto& c : characters) text += c;
  const auto whole = rdshx(text, "(0 0)");
  ASSERT_GT(whole.size(), 1u);
  // Each character alone, started where the one before it left the pen, gives exactly its part
  // of the whole text's segments: the pen is carried from one character to the next (within the
  // six digits the values are printed with).
  std::vector<Pt> joined;
  Pt pen{0, 0};
  std::vector<Box> boxes;
  for (const auto& c : characters) {
    const auto one = rdshx(c, "(" + std::to_string(pen.x) + " " + std::to_string(pen.y) + ")");
    ASSERT_FALSE(one.empty()) << c << " moves the pen";
    Box box;
    for (std::size_t i = 1; i < one.size(); ++i) box.add(one[i]);
    boxes.push_back(box);
    joined.insert(joined.end(), one.begin() + 1, one.end());
    pen = one[0];
  }
  ASSERT_EQ(joined.size(), whole.size() - 1);
  for (std::size_t i = 0; i < joined.size(); ++i) {
    EXPECT_NEAR(joined[i].x, whole[i + 1].x, 1e-3) << i;
    EXPECT_NEAR(joined[i].y, whole[i + 1].y, 1e-3) << i;
  }
  // Written left to right: every glyph draws something, each starts right of the one before,
  // the Chinese ones fill most of the text height (hztxt's height 127 is the text height 10).
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_LT(boxes[i].x0, boxes[i].x1) << characters[i];
    if (i > 0) {
      EXPECT_GT(boxes[i].x0, boxes[i - 1].x0) << characters[i];
    }
    if (i < 4) {
      EXPECT_GT(boxes[i].y1 - boxes[i].y0, 6.0) << characters[i];
      EXPECT_LT(boxes[i].y1 - boxes[i].y0, 12.0) << characters[i];
    }
  }
  EXPECT_EQ(host_.printed(), "");
}

TEST_F(FixtureFonts, UnifontAndEmptyBigFont) {
  const auto latin = parsePoints(host_.eval("(rdshx \"ABC\" '(0 0) 10 1 \"simplex\" \"\")"));
  EXPECT_GT(latin.size(), 10u);
  // ISO has a '?': a two-byte character without a big font is two of them.
  const auto question = rdshx("?", "(0 0)", "");
  const auto twice = rdshx("建", "(0 0)", "");
  EXPECT_EQ(twice.size(), 2 * question.size() - 1);
  EXPECT_EQ(host_.printed(), "");
}

// Whether a shape's bytes (after its name) use any code whose geometry the writer drops or changes.
bool usesDroppedCodes(const std::string& data) {
  std::size_t at = data.find('\0') + 1;
  auto next = [&](int& b) {
    if (at >= data.size()) return false;
    b = static_cast<unsigned char>(data[at++]);
    return true;
  };
  int code;
  while (next(code)) {
    int a, b;
    switch (code) {
      case 3: case 4: case 5: case 6: case 10: case 11: case 12: case 13: case 14: return true;
      case 7: next(a); break;  // hztxt's characters call its cell subshapes, which draw nothing
      case 8: next(a), next(b); break;
      case 9:
        while (next(a) && next(b) && (a != 0 || b != 0)) {
        }
        break;
      default: break;
    }
  }
  return false;
}

TEST_F(FixtureFonts, WrittenFontDrawsTheSameCharacters) {
  std::filesystem::copy_file(zyn::test::fixturesDir() / "fonts" / "hztxt.shx", host_.dir() / "hz.shx");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(host_.dir().path());
  const std::string made = host_.eval("(chshx \"hz\" \"hz1\" 1 1 0 0)");
  const std::string shifted = host_.eval("(chshx \"hz\" \"hz2\" 0.5 2 1 -1)");
  std::filesystem::current_path(previous);
  ASSERT_EQ(made, "T");
  ASSERT_EQ(shifted, "T");
  host_.printed();

  const std::string font = zyn::test::readFile(host_.dir() / "hz.shx");
  const unsigned count = static_cast<unsigned char>(font[27]) | (static_cast<unsigned char>(font[28]) << 8);
  const std::size_t indexAt = 31 + 4 * 3;
  int compared = 0, scaled = 0;
  for (unsigned i = 1; i < count && compared < 400; i += 7) {
    const std::size_t at = indexAt + 8 * i;
    const unsigned code = static_cast<unsigned char>(font[at]) << 0 | static_cast<unsigned char>(font[at + 1]) << 8;
    if (code < 0xA100) continue;
    const unsigned length = static_cast<unsigned char>(font[at + 2]) | (static_cast<unsigned char>(font[at + 3]) << 8);
    std::uint32_t offset = 0;
    for (int k = 3; k >= 0; --k) offset = offset << 8 | static_cast<unsigned char>(font[at + 4 + k]);
    if (usesDroppedCodes(font.substr(offset, length))) continue;
    const char bytes[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 0};
    const std::string utf8 = zyn::toUtf8(TUString(bytes).c_str());
    auto segments = [](std::vector<Pt> points) {
      if (!points.empty()) points.erase(points.begin());
      return points;
    };
    const auto source = segments(rdshx(utf8, "(0 0)", "hz"));
    const auto same = segments(rdshx(utf8, "(0 0)", "hz1"));
    ASSERT_EQ(same.size(), source.size()) << std::hex << code;
    for (std::size_t k = 0; k < source.size(); ++k) {
      EXPECT_NEAR(same[k].x, source[k].x, 1e-9) << std::hex << code;
      EXPECT_NEAR(same[k].y, source[k].y, 1e-9) << std::hex << code;
    }
    // hz2: x' = 0.5 (x - 127), y' = 2 (y + 127) in shape units; one unit is 10 / 127 here, and a
    // coordinate is rounded to a whole unit, so within one unit of the exact transform.
    // hz2: x' = 0.5 (x - 127), y' = 2 (y + 127) in shape units; one unit is 10 / 127 here and a
    // coordinate is rounded to a whole unit. Moves that the doubled y pushes beyond one byte are
    // split in two, so the glyph is compared by its extent: the transformed source extent.
    const auto moved = segments(rdshx(utf8, "(0 0)", "hz2"));
    ++compared;
    if (source.empty()) continue;
    Box from, to;
    for (const Pt& p : source) from.add({0.5 * (p.x - 10), 2 * (p.y + 10)});
    for (const Pt& p : moved) to.add(p);
    const double unit = 10.0 / 127;
    EXPECT_NEAR(to.x0, from.x0, unit) << std::hex << code;
    EXPECT_NEAR(to.x1, from.x1, unit) << std::hex << code;
    EXPECT_NEAR(to.y0, from.y0, 2 * unit) << std::hex << code;
    EXPECT_NEAR(to.y1, from.y1, 2 * unit) << std::hex << code;
    scaled += source.empty() ? 0 : 1;
  }
  EXPECT_GT(compared, 50) << "enough characters of plain moves and vectors to compare";
  EXPECT_GT(scaled, 50);
  EXPECT_EQ(host_.printed(), "");
}

}  // namespace
