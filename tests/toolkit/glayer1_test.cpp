// The exported glayer1 as sibling modules call it: results of any length, the buffer and the
// colour it hands out, and the definitions read again at each drawing load.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "glayer1.h"
#include "test_support.h"
#include "zyn_kernal.h"

namespace zyn::test {
namespace {

// The definitions file in the system code page.
std::string gbk(const wchar_t* text) { return std::string(TAString(text).c_str()); }

class Glayer1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("layerdef.dat", gbk(L"墙线 WALL 1\n墙- WALL-2 2\n立面 E- 3\n文字 TEXT\n"));
    HostOptions options = quietOptions();
    options.support = {dir_.path().string()};
    host_ = std::make_unique<ModuleHost>(options);
  }
  TempDir dir_;
  std::unique_ptr<ModuleHost> host_;
};

TEST_F(Glayer1Test, TranslatesAndReportsTheColour) {
  wchar_t key[] = L"立面墙线";
  wchar_t* colour = nullptr;
  // Mode 2: the wall key's own record; the elevation key comes first, so the wall's colour wins.
  EXPECT_STREQ(glayer1(key, &colour, 2), L"E-WALL");
  ASSERT_NE(colour, nullptr);
  EXPECT_STREQ(colour, L"1");
  wchar_t text[] = L"文字";
  EXPECT_STREQ(glayer1(text, &colour, 0), L"TEXT");
  EXPECT_STREQ(colour, L"7");  // the line has no colour field
  EXPECT_STREQ(glayer1(key, nullptr, 0), L"E-WALL,E-WALL-2");  // no colour wanted
}

TEST_F(Glayer1Test, GivesTheWholeTranslationHoweverLong) {
  std::wstring expression;
  std::wstring expected;
  for (int i = 0; i < 500; ++i) {
    expression += L"墙线,";
    expected += L"WALL,WALL-2,";  // each key expands to both wall layers, the comma is copied
  }
  const wchar_t* result = glayer1(expression.data(), nullptr, 0);
  EXPECT_EQ(std::wstring(result), expected);
}

TEST_F(Glayer1Test, TheBufferHoldsUntilTheNextCall) {
  wchar_t first[] = L"墙线";
  wchar_t second[] = L"立面";
  const wchar_t* result = glayer1(first, nullptr, 2);
  // Other work of the module between two calls leaves the result alone.
  EXPECT_EQ(host_->eval1("(progn (command \"circle\" '(0 0) 1) (setwall 0) (kx_strlen \"abc\"))"), "3");
  EXPECT_STREQ(result, L"WALL");
  EXPECT_STREQ(glayer1(second, nullptr, 2), L"E-");
}

TEST_F(Glayer1Test, ADrawingLoadReadsTheDefinitionsAgain) {
  wchar_t key[] = L"墙线";
  EXPECT_STREQ(glayer1(key, nullptr, 2), L"WALL");
  dir_.write("layerdef.dat", gbk(L"墙线 OUTER 5\n"));
  host_->host().newDrawing();
  wchar_t* colour = nullptr;
  EXPECT_STREQ(glayer1(key, &colour, 0), L"OUTER");  // a wall block of one record
  EXPECT_STREQ(colour, L"7");                       // mode 0 reports no colour
}

TEST_F(Glayer1Test, AFileThatCannotBeReadKeepsTheTable) {
  wchar_t key[] = L"墙线";
  std::filesystem::remove(dir_ / "layerdef.dat");
  EXPECT_EQ(host_->eval1("(getlyr)"), "nil");
  EXPECT_STREQ(glayer1(key, nullptr, 2), L"WALL");
  EXPECT_NE(host_->host().commandLine().captured().find("Can't find file or open file!"), std::string::npos);
}

TEST_F(Glayer1Test, NullAndEmptyNames) {
  wchar_t* colour = nullptr;
  EXPECT_STREQ(glayer1(nullptr, &colour, 0), L"");
  EXPECT_STREQ(colour, L"7");
  wchar_t empty[] = L"";
  EXPECT_STREQ(glayer1(empty, nullptr, 1), L"");
}

}  // namespace
}  // namespace zyn::test
