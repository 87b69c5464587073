// sldnat, sldna and rxsld, the fixture library, and libraries whose directory is damaged.
#include <gtest/gtest.h>

#include <string>

#include "slide_test_files.h"
#include "test_support.h"

namespace {

using slides_test::Library;
using slides_test::lispPath;
using slides_test::Member;
using slides_test::readLibrary;
using slides_test::slideOf;

class LibraryListing : public ::testing::Test {
 protected:
  std::string lib() const { return lispPath(dir_ / "lib"); }
  std::string libBytes() const { return zyn::test::readFile(dir_ / "lib.SLB"); }
  void makeLibrary(const std::vector<Member>& members) const {
    slides_test::writeBytes(dir_ / "lib.SLB", slides_test::libraryBytes(members));
  }
  std::string eval(const std::string& source) { return host_.eval1(source); }

  zyn::test::TempDir dir_;
  zyn::test::ModuleHost host_;
};

TEST_F(LibraryListing, FixtureLibraryIsListedExtractedAndRead) {
  ZYN_REQUIRE_FIXTURES();
  const std::filesystem::path fixture = zyn::test::fixturesDir() / "slides" / "mylib";
  EXPECT_EQ(eval("(sldnat " + lispPath(fixture) + ")"), R"(("SLIDE1" "SLIDE2"))") << "the two names of its directory";

  const Library library = readLibrary(zyn::test::readFile(fixture.string() + ".slb"));
  ASSERT_TRUE(library.ok);
  ASSERT_EQ(library.entries.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string name = library.entries[i].name;
    EXPECT_EQ(eval("(slb_sld " + lispPath(fixture) + " " + lispPath(dir_ / name) + ")"), "T") << name;
    EXPECT_EQ(zyn::test::readFile(dir_ / (name + ".SLD")), library.data[i]) << name << ": its stored bytes";
    // The member read in the library and the extracted file read on its own give the same lists.
    const std::string fromLibrary = eval("(rdsld " + lispPath(fixture) + " \"" + name + "\")");
    EXPECT_EQ(fromLibrary, eval("(rdsld \"\" " + lispPath(dir_ / name) + ")")) << name;
    EXPECT_EQ(fromLibrary.rfind("((\"C\" \"7\")", 0), 0u) << name << ": both slides begin with the colour word FF07";
  }
}

TEST_F(LibraryListing, NamesAndNumberedSlots) {
  makeLibrary({{"XA2", "1", slideOf(1, 1)}, {"XB5", "2", slideOf(2, 1)}, {"XA0", "3", slideOf(3, 1)},
               {"YA4QWE", "4", slideOf(4, 1)}, {"ZA4", "5", slideOf(5, 1)}});
  EXPECT_EQ(eval("(sldnat " + lib() + ")"), R"(("XA2" "XB5" "XA0" "YA4QWE" "ZA4"))") << "directory order";
  struct Case {
    const char* code;
    const char* printed;
    const char* reason;
  };
  const Case cases[] = {
      {"XA", R"(("XA0" nil "XA2" nil "ZA4"))", "slots 0 to 4; ZA4 comes after YA4QWE and takes slot 4"},
      {"xa", R"(("XA0" nil "XA2" nil "ZA4"))", "the code is upper-cased"},
      {"?B", R"((nil nil nil nil nil "XB5"))", "only the second character counts"},
      {"XC", "nil", "no slide of category C"},
      {"X", "nil", "a code without a second character names no category"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eval("(sldna " + lib() + " \"" + c.code + "\")"), c.printed) << c.reason;

  makeLibrary({{"XA1234", "1", slideOf(1, 1)}, {"XAB", "2", slideOf(2, 1)}});
  EXPECT_EQ(eval("(length (sldna " + lib() + " \"XA\"))"), "1000") << "1234 counts as 999: slots 0 to 999";
  EXPECT_EQ(eval("(nth 999 (sldna " + lib() + " \"XA\"))"), R"("XA1234")");
  EXPECT_EQ(eval("(car (sldna " + lib() + " \"XA\"))"), R"("XAB")") << "no digits read as 0";
}

TEST_F(LibraryListing, NothingToList) {
  makeLibrary({});
  const std::string empty = lib();
  slides_test::writeBytes(dir_ / "text.SLB", "AutoCAD Slide Library 1.1\r\n\x1a and more bytes than a header");
  struct Case {
    std::string call;
    const char* reason;
  };
  const Case cases[] = {
      {"(sldnat " + empty + ")", "a library without slides"},
      {"(sldna " + empty + " \"XA\")", "a library without slides"},
      {"(sldnat " + lispPath(dir_ / "text") + ")", "the header differs"},
      {"(sldnat " + lispPath(dir_ / "none") + ")", "no such file"},
      {"(sldnat 12)", "not a string"},
      {"(sldnat)", "no argument"},
      {"(sldna " + empty + ")", "no code"},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(c.call), "nil") << c.reason;
}

TEST_F(LibraryListing, RemoveCategoryDropsItsSlidesAndDrawings) {
  const std::string a1 = slideOf(1, 2), b1 = slideOf(2, 3), a2 = slideOf(3, 4), b2 = slideOf(4, 5), a3 = slideOf(5, 6);
  makeLibrary({{"XA1", "1", a1}, {"XB1", "2", b1}, {"XA2", "3", a2}, {"XB2", "4", b2}, {"XA3QWE", "5", a3}});
  std::filesystem::create_directories(dir_ / "dwg");
  for (const char* name : {"XA1", "XA2", "XA3QWE", "XB1", "XB2"}) slides_test::writeBytes(dir_ / "dwg" / (std::string(name) + ".DWG"), name);
  const std::string dwg = "\"" + (dir_ / "dwg").string() + "/\"";

  EXPECT_EQ(eval("(rxsld " + dwg + " " + lib() + " \"xa\")"), "nil") << "compared without upper-casing: no category a";
  EXPECT_EQ(eval("(rxsld " + dwg + " " + lib() + " \"XC\")"), "nil") << "no slide of category C";
  EXPECT_EQ(readLibrary(libBytes()).entries.size(), 5u) << "nothing changed";

  EXPECT_EQ(eval("(rxsld " + dwg + " " + lib() + " \"XA\")"), "1");
  const Library after = readLibrary(libBytes());
  ASSERT_TRUE(after.ok);
  ASSERT_EQ(after.entries.size(), 2u);
  EXPECT_EQ(after.entries[0].name, "XB1");
  EXPECT_EQ(after.entries[1].name, "XB2");
  EXPECT_EQ(after.data[0], b1);
  EXPECT_EQ(after.data[1], b2) << "the removed slide at the end is dropped up to the end of the file";
  EXPECT_EQ(after.entries[0].offset, 32u + 3 * 36) << "the data follows the shorter directory";
  for (const char* gone : {"XA1", "XA2", "XA3QWE"})
    EXPECT_FALSE(std::filesystem::exists(dir_ / "dwg" / (std::string(gone) + ".DWG"))) << gone;
  for (const char* kept : {"XB1", "XB2"})
    EXPECT_TRUE(std::filesystem::exists(dir_ / "dwg" / (std::string(kept) + ".DWG"))) << kept;
}

// Directories that other programs or damage could leave: reading stops at what is there,
// and no edit or extraction trusts an offset that points outside the slide data.
TEST_F(LibraryListing, DamagedDirectories) {
  const std::string a = slideOf(1, 2), b = slideOf(2, 3);
  const std::string good = slides_test::libraryBytes({{"XA1", "1", a}, {"XA2", "2", b}});
  slides_test::writeBytes(dir_ / "XA3.SLD", slideOf(3, 3));
  std::filesystem::create_directories(dir_ / "out");

  const std::string noTerminator = good.substr(0, 32 + 36 + 20);
  std::string backwards = good;  // XA2 begins at byte 16, inside the header
  backwards[32 + 36 + 32] = 0x10;
  backwards[32 + 36 + 33] = 0;
  std::string pastTheEnd = good;  // XA2 begins far beyond the end
  pastTheEnd[32 + 36 + 34] = 0x7F;

  const std::string put = "(chslb 1 " + lib() + " " + lispPath(dir_ / "xa3") + ")";
  auto del = [&](const char* name) { return "(chslb 2 " + lib() + " " + lispPath(dir_ / name) + ")"; };
  auto extract = [&](const char* name) { return "(slb_sld " + lib() + " " + lispPath(dir_ / "out" / name) + ")"; };
  struct Case {
    const std::string* bytes;
    std::string call;
    const char* printed;
    const char* reason;
  };
  const std::string truncated = good.substr(0, 20);
  const Case cases[] = {
      {&truncated, "(sldnat " + lib() + ")", "nil", "a truncated header"},
      {&truncated, put, "nil", "a file that is not a library is never rewritten"},
      {&noTerminator, "(sldnat " + lib() + ")", R"(("XA1"))", "no terminator: the entries before the short read"},
      {&noTerminator, put, "nil", "no terminator: where the data begins is unknown"},
      {&noTerminator, del("xa1"), "nil", "no terminator"},
      {&noTerminator, extract("xa1"), "nil", "the slide data is missing"},
      {&backwards, "(sldnat " + lib() + ")", R"(("XA1" "XA2"))", "the names are all there"},
      {&backwards, put, R"("")", "appending moves every offset alike and trusts none"},
      {&backwards, del("xa1"), "nil", "XA1 would end before it begins"},
      {&backwards, del("xa2"), "nil", "XA2 would begin inside the directory"},
      {&backwards, extract("xa1"), "nil", "XA1 would end before it begins"},
      {&backwards, extract("xa2"), "nil", "XA2 would begin inside the header"},
      {&pastTheEnd, "(sldnat " + lib() + ")", R"(("XA1" "XA2"))", "the names are all there"},
      {&pastTheEnd, del("xa1"), "nil", "XA1 would run past the end"},
      {&pastTheEnd, extract("xa1"), "nil", "XA1 would run past the end"},
      {&pastTheEnd, extract("xa2"), "nil", "XA2 begins past the end"},
  };
  for (const Case& c : cases) {
    slides_test::writeBytes(dir_ / "lib.SLB", *c.bytes);
    EXPECT_EQ(eval(c.call), c.printed) << c.reason << ": " << c.call;
    if (std::string(c.printed) == "nil") {
      EXPECT_EQ(libBytes(), *c.bytes) << c.reason << ": unchanged";
    }
  }
}

}  // namespace
