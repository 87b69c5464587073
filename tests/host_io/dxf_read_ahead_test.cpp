// Reading a large DXF file, whose lines are split into pairs on a thread of their own while the
// objects are made: every value arrives as written, and a fault anywhere in the file, even far
// past where the objects stand, is reported at its own line, as a small file reports it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "db/database.h"
#include "io/dxf_file.h"

namespace zyn::io {
namespace {

// Files from this size on are split ahead (the reader's threshold is 4 MiB).
constexpr size_t kLarge = 5 << 20;

// A file of texts of some 5 MiB, each with its own handle and values, and the number of its lines
// so far after each text (each pair is two lines).
struct LargeFile {
  std::string text;
  int texts = 0;
  long lines = 0;
};

void pair(LargeFile& f, const std::string& code, const std::string& value, const std::string& lineEnd = "\n") {
  f.text += code + lineEnd + value + lineEnd;
  f.lines += 2;
}

LargeFile largeTexts(const std::string& lineEnd) {
  LargeFile f;
  pair(f, "0", "SECTION", lineEnd), pair(f, "2", "ENTITIES", lineEnd);
  while (f.text.size() < kLarge) {
    const int i = f.texts++;
    char handle[16];
    std::snprintf(handle, sizeof handle, "%X", unsigned(0x100 + i));
    pair(f, "0", "TEXT", lineEnd), pair(f, "5", handle, lineEnd);
    pair(f, "100", "AcDbEntity", lineEnd), pair(f, "8", "L" + std::to_string(i % 5), lineEnd);
    pair(f, "100", "AcDbText", lineEnd);
    pair(f, " 10", std::to_string(i) + ".125", lineEnd), pair(f, " 20", "-2.25", lineEnd), pair(f, " 30", "0.0", lineEnd);
    pair(f, " 40", std::to_string(1 + i % 9) + ".5", lineEnd);
    pair(f, "  1", "text number " + std::to_string(i), lineEnd);
  }
  return f;
}

void finish(LargeFile& f) { pair(f, "0", "ENDSEC"), pair(f, "0", "EOF"); }

std::string readError(const std::string& file) {
  std::istringstream in(file);
  std::string error;
  EXPECT_EQ(readDxf(in, "GBK", &error), nullptr);
  return error;
}

TEST(DxfReadAhead, EveryValueOfALargeFileArrivesInEitherLineEnding) {
  for (const char* lineEnd : {"\n", "\r\n"}) {
    LargeFile f = largeTexts(lineEnd);
    pair(f, "0", "ENDSEC", lineEnd), pair(f, "0", "EOF", lineEnd);
    ASSERT_GE(f.text.size(), kLarge);
    std::istringstream in(f.text);
    std::string error;
    auto d = readDxf(in, "GBK", &error);
    ASSERT_TRUE(d) << error;
    for (int i = 0; i < f.texts; ++i) {
      const db::Object* text = d->byHandle(uint64_t(0x100 + i));
      ASSERT_NE(text, nullptr) << i;
      // The values as written: i.125 and -2.25 are exact in binary.
      ASSERT_EQ(text->point(10).x, i + 0.125) << i;
      ASSERT_EQ(text->point(10).y, -2.25) << i;
      ASSERT_EQ(text->real(40), 1 + i % 9 + 0.5) << i;
      ASSERT_EQ(text->text(1), L"text number " + std::to_wstring(i)) << i;
      ASSERT_EQ(text->text(8), L"L" + std::to_wstring(i % 5)) << i;
    }
  }
}

TEST(DxfReadAhead, AFaultFarIntoALargeFileIsReportedAtItsLine) {
  struct Case {
    const char* why;
    void (*spoil)(LargeFile&);  // appends the fault after the texts
    long lineOffset;            // the line of the message, after the texts' lines
    const char* message;
    bool ended = true;          // the file's sections end after the fault
  } cases[] = {
      // Two more lines: the code and its value, where the value is read and refused.
      {"a real that is no number", [](LargeFile& f) { pair(f, "0", "CIRCLE"), pair(f, " 40", "1.5x"); }, 4,
       "\"1.5x\" is not a number"},
      {"a code that is none", [](LargeFile& f) { pair(f, "0", "CIRCLE"), pair(f, "abc", "1"); }, 3,
       "\"abc\" is not a group code"},
      {"a file cut after a group code", [](LargeFile& f) { pair(f, "0", "CIRCLE"), f.text += " 40\n"; }, 3,
       "the file ends after a group code: it may be truncated", false},
      // The long line is not counted: it was never read whole.
      {"a line longer than any allowed",
       [](LargeFile& f) { pair(f, "0", "TEXT"), pair(f, "  1", std::string(20000, 'x')); }, 3,
       "the line is longer than 16384 characters"},
  };
  for (const Case& c : cases) {
    LargeFile f = largeTexts("\n");
    const long before = f.lines;
    c.spoil(f);
    if (c.ended) finish(f);
    const std::string expected = "line " + std::to_string(before + c.lineOffset) + ": " + c.message;
    EXPECT_EQ(readError(f.text), expected) << c.why;
  }
}

TEST(DxfReadAhead, AFaultNearTheStartOfALargeFileEndsTheReadingThere) {
  // The splitting runs ahead of the objects; a fault in the first object ends the reading with
  // the rest of the file unread, and its message names the first object's line.
  LargeFile f;
  pair(f, "0", "SECTION"), pair(f, "2", "ENTITIES");
  pair(f, "0", "CIRCLE"), pair(f, " 40", "wide");
  const std::string faultAt = std::to_string(f.lines);
  LargeFile rest = largeTexts("\n");
  f.text += rest.text;
  finish(f);
  EXPECT_EQ(readError(f.text), "line " + faultAt + ": \"wide\" is not a number");
}

TEST(DxfReadAhead, ALargeFileWithoutItsEndIsRefused) {
  LargeFile f = largeTexts("\n");
  pair(f, "0", "ENDSEC");  // and no EOF
  EXPECT_NE(readError(f.text).find("without its closing \"0 EOF\""), std::string::npos);
}

}  // namespace
}  // namespace zyn::io
