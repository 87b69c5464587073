// rdshx on fonts that are missing, short, of another kind or damaged: the message of each case
// (or none), and the characters converted before the failure.
#include <gtest/gtest.h>

#include "font_test_host.h"

namespace {

using fonts_test::bigFont;
using fonts_test::FontHost;
using fonts_test::shapesFont;

std::string good() { return shapesFont(10, {{'A', {1, 0x10, 0}}, {'?', {1, 0x14, 0}}}); }

// A converted before the failure: the list of its one segment.
constexpr const char* kJustA = "((1.0 0.0) (0.0 0.0) (1.0 0.0))";

class DamagedFonts : public ::testing::Test {
 protected:
  FontHost host_;
};

TEST_F(DamagedFonts, SmallFontFailures) {
  const std::string valid = good();
  std::string height0 = valid, height128 = valid;
  // Shape 0's data begins after the 30-byte header and three index entries; its height is the
  // byte after the name "TEST" and its 0.
  const std::size_t heightAt = 30 + 4 * 3 + 5;
  height0[heightAt] = 0;
  height128[heightAt] = static_cast<char>(128);
  std::string hugeCount = valid;
  fonts_test::putU16(hugeCount, 28, 30000);
  std::string unifontCut = fonts_test::unifontFont(10, {{'A', {1, 0x10, 0}}, {'B', {1, 0x14, 0}}});
  unifontCut.resize(unifontCut.size() - 2);
  struct Case {
    std::string bytes;  // empty: no file
    const char* message;
    const char* result;
    const char* reason;
  };
  const Case cases[] = {
      {"", "\n*** 没有找到字体文件 'f.SHX' 读取错误!", "nil", "not on the support path"},
      {valid.substr(0, 30), "\n*** 不能读取字体文件 'f.SHX' 读取错误!", "nil", "shorter than 31 bytes"},
      {std::string("AutoCAD-86 slide 1.0\r\n\x1a") + std::string(40, '\0'), "\n*** 错误的字体文件 'f.SHX' 读取错误!",
       "nil", "neither signature"},
      {height0, "\n*** 错误的字体文件 'f.SHX' 读取错误!", "nil", "a height of 0 is outside what the reader takes"},
      {height128, "\n*** 错误的字体文件 'f.SHX' 读取错误!", "nil", "so is a height above 127"},
      {hugeCount, "", "nil", "an index longer than the file is a short read: no message"},
      {valid.substr(0, 40), "", "nil", "the index cut short"},
      {valid.substr(0, valid.size() - 2), "", kJustA, "B is missing and the '?' put in its place lost its last bytes"},
      {fonts_test::unifontFont(10, {{'B', {1, 0x14, 0}}}), "\n*** 字体文件 'f.SHX' 读取错误(字体代码)!", "nil",
       "a unifont without A is read to its end"},
      {unifontCut, "\n*** 字体文件 'f.SHX' 读取错误(字体数据)!", kJustA, "B's record runs past the end"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(host_.dir() / "F.SHX");
    if (!c.bytes.empty()) host_.font("F.SHX", c.bytes);
    host_.printed();
    EXPECT_EQ(host_.eval("(rdshx \"AB\" '(0 0) 10 1 \"f\" \"\")"), c.result) << c.reason;
    EXPECT_EQ(host_.printed(), fonts_test::shown(c.message)) << c.reason;
  }
}

TEST_F(DamagedFonts, BigFontFailuresEndTheConversionAfterWhatWasDrawn) {
  host_.font("SM.SHX", good());
  const std::string valid = bigFont(10, {{0xBDA8, {1, 0x14, 0}}});
  std::string pastEnd = valid;
  // Entry 1 sits at 31 + 8; its offset field points far beyond the file.
  pastEnd[31 + 8 + 4] = static_cast<char>(0xFF);
  pastEnd[31 + 8 + 6] = static_cast<char>(0x7F);
  std::string height0 = valid;
  height0[31 + 16 + 5] = 0;  // shape 0 follows the two index entries; the height is after "TEST\0"
  std::string hugeCount = valid;
  fonts_test::putU16(hugeCount, 27, 32767);
  fonts_test::putU16(hugeCount, 31 + 8, 0xBDA9);  // entry 1 no longer holds 建
  std::string negativeCount = valid;
  fonts_test::putU16(negativeCount, 27, 0xFFFF);
  std::string hugeRanges = valid;
  fonts_test::putU16(hugeRanges, 29, 32767);
  struct Case {
    std::string bytes;
    const char* message;
    const char* reason;
  };
  const Case cases[] = {
      {"", "\n*** 中文字体文件 'bf.SHX' 读取错误!", "not found"},
      {valid.substr(0, 20), "\n*** 中文字体文件 'bf.SHX' 读取错误!", "shorter than 31 bytes"},
      {good(), "\n*** 中文字体文件 'bf.SHX' 读取错误!", "a shapes file is no big font"},
      {height0, "\n*** 中文字体文件 'bf.SHX' 读取错误!", "height 0"},
      {pastEnd, "", "the character's data lies past the end: a short read"},
      {hugeCount, "", "the index runs past the end and the code is not in what is there"},
      {negativeCount, "", "a negative count leaves no entry 0"},
      {hugeRanges, "", "escape ranges past the end leave no entry 0"},
      {valid.substr(0, valid.size() - 1), "", "the shape lost its end byte with the file's end"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(host_.dir() / "BF.SHX");
    if (!c.bytes.empty()) host_.font("BF.SHX", c.bytes);
    host_.printed();
    const std::string result = host_.eval("(rdshx \"A建A\" '(0 0) 10 1 \"sm\" \"bf\")");
    EXPECT_EQ(host_.printed(), fonts_test::shown(c.message)) << c.reason;
    EXPECT_EQ(result, kJustA) << c.reason << ": A was drawn and nothing after the failure";
  }
}

}  // namespace
