// chshx: the written font's header, index and cells; the fixture font written again and read
// back; failures and the user break; the target kept whole when a write fails.
#include <gtest/gtest.h>

#include "font_test_host.h"
#include "editor/input_queue.h"
#include "platform/replacement_faults.h"

namespace {

using fonts_test::bigFont;
using fonts_test::FontHost;
using fonts_test::Shape;

unsigned u16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t u32(const std::string& b, std::size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

struct Entry {
  unsigned code, length;
  std::uint32_t offset;
};
Entry entryAt(const std::string& font, std::size_t i) {
  const std::size_t at = 31 + 4 * u16(font, 29) + 8 * i;
  return {u16(font, at), u16(font, at + 2), u32(font, at + 4)};
}

class Chshx : public ::testing::Test {
 protected:
  void SetUp() override {
    // chshx works in the current folder.
    host_.eval("(setq x 1)");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(host_.dir().path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  std::string chshx(const std::string& args) { return host_.eval("(chshx " + args + ")"); }
  FontHost host_;
  std::filesystem::path previous_;
};

TEST_F(Chshx, WritesHeaderCellsAndCharacters) {
  // Height 16, so h = 112; slot 256 holds a character that must move to the next slot of a low code.
  std::vector<Shape> shapes;
  for (unsigned i = 1; i < 600; ++i) shapes.push_back({i == 256 ? 0xB0A1u : (i == 300 ? 5u : 0xB100u + i), {1, 0x10, 0}});
  host_.font("src.shx", bigFont(16, shapes));
  EXPECT_EQ(chshx("\"src\" \"dst\" 1 1 0 0"), "T");
  const std::string printed = host_.printed();
  EXPECT_NE(printed.find("正在生成新字型 (共有汉字 600 个), 请稍候 . . ."), std::string::npos) << printed;
  EXPECT_NE(printed.find("\r已处理 50 个"), std::string::npos) << "every 50th entry";
  EXPECT_NE(printed.find("\r已处理 600 个, 新字型 dst.SHX 已生成!"), std::string::npos) << printed;

  const std::string out = zyn::test::readFile(host_.dir() / "dst.shx");
  const std::string in = zyn::test::readFile(host_.dir() / "src.shx");
  EXPECT_EQ(out.substr(0, 31 + 8), in.substr(0, 31 + 8)) << "signature, counts and entry 0 copied";
  const Entry e0 = entryAt(out, 0);
  EXPECT_EQ(static_cast<unsigned char>(out[e0.offset + e0.length - 4]), 112u) << "the new height";
  EXPECT_EQ(out[e0.offset + e0.length - 2], 2) << "the orientation byte";
  const Entry cell1 = entryAt(out, 256), cell2 = entryAt(out, 512);
  EXPECT_EQ(cell1.code, 1u);
  EXPECT_EQ(cell1.length, 9u);
  EXPECT_EQ(static_cast<unsigned char>(out[cell1.offset + 7]), static_cast<unsigned char>(-112)) << "-h";
  EXPECT_EQ(cell2.code, 2u);
  EXPECT_EQ(cell2.length, 16u);
  EXPECT_EQ(entryAt(out, 300).code, 0xB0A1u) << "the character of slot 256 goes to the first low-code slot";
  EXPECT_EQ(entryAt(out, 301).code, 0xB100u + 301);
  // The character: frame, pen-up move to (0, 0)... the decoded records are (1, 0) only: a pen-up
  // move to it, then nothing more.
  const Entry c = entryAt(out, 1);
  EXPECT_EQ(out.substr(c.offset, c.length), std::string("\x30\0\x07\x01\x08\x01\0\x07\x02\0", 10));
}

TEST_F(Chshx, SmallFontsHaveNoCells) {
  host_.font("src.shx", bigFont(10, {{0xB0A1, {1, 0x10, 0}}}));
  EXPECT_EQ(chshx("\"src\" \"dst\" 1 1 0 0"), "T");
  const std::string out = zyn::test::readFile(host_.dir() / "dst.shx");
  EXPECT_EQ(u16(out, 27), 2u) << "the index keeps its size";
  EXPECT_EQ(entryAt(out, 1).code, 0xB0A1u);
}

TEST_F(Chshx, FailuresLeaveTheTargetAlone) {
  host_.font("dst.shx", "old target");
  std::string wrongValue = bigFont(10, {{0xB0A1, {1, 0x10, 0}}});
  wrongValue[25] = 9;
  host_.font("w.shx", wrongValue);
  host_.font("s.shx", fonts_test::shapesFont(10, {{'A', {1, 0}}}));
  std::string pastEnd = bigFont(10, {{0xB0A1, {1, 0x10, 0}}});
  pastEnd[31 + 8 + 6] = 0x7F;
  host_.font("p.shx", pastEnd);
  struct Case {
    const char* args;
    const char* message;
    const char* reason;
  };
  const Case cases[] = {
      {"\"none\" \"dst\" 1 1 0 0", "\nCannot open input file.", "no source"},
      {"\"w\" \"dst\" 1 1 0 0", "\nThe file isn't ACAD's *.SHX.", "the value after the signature is not 8"},
      {"\"s\" \"dst\" 1 1 0 0", "\nThe file isn't ACAD's *.SHX.", "a shapes file"},
      {"\"p\" \"dst\" 1 1 0 0", "\nThe file isn't ACAD's *.SHX.", "an entry's data past the end"},
      {"\"w\" \"dst\" 1 1 0", "", "a missing factor"},
      {"\"w\" \"dst\" 1 1 0 \"0\"", "", "a factor of the wrong type"},
      {"\"w\" 5 1 1 0 0", "", "a target that is no string"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chshx(c.args), "nil") << c.reason;
    EXPECT_EQ(host_.printed(), fonts_test::shown(c.message)) << c.reason;
    EXPECT_EQ(zyn::test::readFile(host_.dir() / "dst.shx"), "old target") << c.reason;
  }
  host_.font("src.shx", bigFont(10, {{0xB0A1, {1, 0x10, 0}}}));
  EXPECT_EQ(chshx("\"src\" \"missing/dst\" 1 1 0 0"), "nil");
  EXPECT_EQ(host_.printed(), "Cannot open output file.") << "a target folder that does not exist";
  for (int step = 0; step < 3; ++step) {
    zyn::platform::ReplacementFaults faults;
    faults.failingWrite = step == 0 ? 1 : 0;
    faults.failFlush = step == 1;
    faults.failRename = step == 2;
    host_.host().host().platformSettings().replacementFaults = faults;
    EXPECT_EQ(chshx("\"src\" \"dst\" 1 1 0 0"), "nil") << step;
    host_.host().host().platformSettings().replacementFaults = {};
    EXPECT_EQ(zyn::test::readFile(host_.dir() / "dst.shx"), "old target") << "failing write, flush, rename: " << step;
  }
}

TEST_F(Chshx, UserBreakEndsTheLoopAndWritesWhatWasDone) {
  std::vector<Shape> shapes;
  for (unsigned i = 1; i < 120; ++i) shapes.push_back({0xB100u + i, {1, 0x10, 0}});
  host_.font("src.shx", bigFont(10, shapes));
  // The first acedUsrBrk after the break line answers yes: the first character is written.
  host_.host()->input().addLine(L"*break*");
  EXPECT_EQ(chshx("\"src\" \"dst\" 1 1 0 0"), "T");
  const std::string printed = host_.printed();
  EXPECT_EQ(printed.find("已处理 120 个"), std::string::npos) << "no closing progress after a break: " << printed;
  EXPECT_NE(printed.find(", 新字型 dst.SHX 已生成!"), std::string::npos);
  const std::string out = zyn::test::readFile(host_.dir() / "dst.shx");
  EXPECT_EQ(entryAt(out, 1).code, 0xB101u);
  EXPECT_EQ(entryAt(out, 2).code, 0u) << "the rest of the index stays zero";
}

}  // namespace

namespace {

// Read-only is the owner's write bit, refused by the host also for the superuser, as Windows does.
TEST_F(Chshx, AReadOnlyTargetStaysAsItIs) {
  host_.font("src.shx", bigFont(10, {{0xB0A1, {1, 0x10, 0}}}));
  host_.font("dst.shx", "read-only target");
  std::filesystem::permissions(host_.dir() / "dst.shx", std::filesystem::perms::owner_read);
  EXPECT_EQ(chshx("\"src\" \"dst\" 1 1 0 0"), "nil");
  EXPECT_EQ(host_.printed(), "Cannot open output file.");
  EXPECT_EQ(zyn::test::readFile(host_.dir() / "dst.shx"), "read-only target");
}

}  // namespace
