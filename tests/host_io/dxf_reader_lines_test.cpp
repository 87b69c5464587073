// How the DXF reader takes the lines of a file: any line ending, lines that cross the blocks
// the file is read in, the longest line allowed, a NUL within a line, and texts that recur.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "db/database.h"
#include "io/dxf_file.h"

namespace zyn::io {
namespace {

// A drawing of n texts, each with its own content, on layers that recur.
std::string textsDxf(int n, const std::string& lineEnd) {
  std::string s;
  auto pair = [&](const std::string& code, const std::string& value) { s += code + lineEnd + value + lineEnd; };
  pair("0", "SECTION"), pair("2", "ENTITIES");
  for (int i = 0; i < n; ++i) {
    char handle[16];
    std::snprintf(handle, sizeof handle, "%X", unsigned(0x100 + i));  // handles are hexadecimal
    pair("0", "TEXT"), pair("5", handle);
    pair("100", "AcDbEntity"), pair("8", "L" + std::to_string(i % 3)), pair("100", "AcDbText");
    pair(" 10", std::to_string(i) + ".5"), pair(" 20", "-2.25"), pair(" 30", "0.0"), pair(" 40", "2.5");
    pair("  1", "text number " + std::to_string(i) + std::string(size_t(i % 97), 'x'));
  }
  pair("0", "ENDSEC"), pair("0", "EOF");
  return s;
}

const db::Object* entityOfHandle(const db::Database& d, uint64_t handle) { return d.byHandle(handle); }

TEST(DxfReaderLines, LinesAcrossTheReadBlocksComeWholeInEitherLineEnding) {
  // Some 5,000 texts make a file of several hundred kilobytes: lines cross block boundaries.
  constexpr int n = 5000;
  for (const char* lineEnd : {"\n", "\r\n"}) {
    std::string file = textsDxf(n, lineEnd);
    ASSERT_GT(file.size(), 600000u);
    std::istringstream in(file);
    std::string error;
    auto d = readDxf(in, "GBK", &error);
    ASSERT_TRUE(d) << error;
    for (int i = 0; i < n; ++i) {
      const db::Object* text = entityOfHandle(*d, uint64_t(0x100 + i));
      ASSERT_NE(text, nullptr) << i;
      // Every value as written: the point's coordinates, the height, the text, the layer.
      EXPECT_EQ(text->point(10).x, i + 0.5) << i;
      EXPECT_EQ(text->point(10).y, -2.25) << i;
      EXPECT_EQ(text->real(40), 2.5) << i;
      EXPECT_EQ(text->text(1), L"text number " + std::to_wstring(i) + std::wstring(size_t(i % 97), L'x')) << i;
      EXPECT_EQ(text->text(8), L"L" + std::to_wstring(i % 3)) << i;
    }
  }
}

// A header variable with a text value of the given length.
std::string headerWithValue(const std::string& value, bool finalLineBreak) {
  std::string s = "0\nSECTION\n2\nHEADER\n9\n$PROJECTNAME\n1\n" + value + "\n0\nENDSEC\n0\nEOF";
  return finalLineBreak ? s + "\n" : s;
}

TEST(DxfReaderLines, ALineMayHoldUpTo16383BytesBeforeItsLineFeed) {
  struct Case {
    size_t length;
    bool loads;
    const char* why;
  } cases[] = {
      {16383, true, "the longest line allowed"},
      {16384, false, "one byte more is refused"},
      {40000, false, "a line longer than a whole read block is refused, not split"},
  };
  for (const Case& c : cases) {
    std::istringstream in(headerWithValue(std::string(c.length, 'A'), true));
    std::string error;
    auto d = readDxf(in, "GBK", &error);
    EXPECT_EQ(bool(d), c.loads) << c.why << ": " << error;
    if (!c.loads) {
      EXPECT_NE(error.find("longer"), std::string::npos) << c.why << ": " << error;
      continue;
    }
    const db::Groups* v = d ? d->headerVariable(L"$PROJECTNAME") : nullptr;
    ASSERT_TRUE(v && !v->empty() && v->front().str()) << c.why;
    EXPECT_EQ(v->front().str()->size(), c.length) << c.why;
  }
}

TEST(DxfReaderLines, TheLastLineNeedsNoLineBreakAndANulEndsAValue) {
  {
    std::istringstream in(headerWithValue("name", false));  // the file ends right after EOF
    std::string error;
    EXPECT_TRUE(readDxf(in, "GBK", &error)) << error;
  }
  {
    std::istringstream in(headerWithValue(std::string("before\0after", 12), true));
    std::string error;
    auto d = readDxf(in, "GBK", &error);
    ASSERT_TRUE(d) << error;
    const db::Groups* v = d->headerVariable(L"$PROJECTNAME");
    ASSERT_TRUE(v && !v->empty() && v->front().str());
    EXPECT_EQ(*v->front().str(), L"before");  // what follows the NUL is not part of the value
  }
}

TEST(DxfReaderLines, TextsThatRecurAreOneSharedTextAndStillCompareByContent) {
  std::istringstream in(textsDxf(6, "\n"));
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  // Texts 0 and 3 are both on layer L0: one shared text; texts 0 and 1 are on different layers.
  const db::Group* l0 = entityOfHandle(*d, 0x100)->find(8);
  const db::Group* l0Again = entityOfHandle(*d, 0x103)->find(8);
  const db::Group* l1 = entityOfHandle(*d, 0x101)->find(8);
  ASSERT_TRUE(l0 && l0Again && l1);
  EXPECT_TRUE(std::get<db::Text>(l0->value).sameAs(std::get<db::Text>(l0Again->value)));
  EXPECT_EQ(*l0->str(), L"L0");
  EXPECT_EQ(*l1->str(), L"L1");
  EXPECT_FALSE(*l0 == *l1);
  // A text made elsewhere with the same content equals the shared one.
  EXPECT_EQ(*l0, db::Group(8, std::wstring(L"L0")));
}

}  // namespace
}  // namespace zyn::io
