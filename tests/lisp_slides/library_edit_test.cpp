// chslb, slb_sld and slb_slb on libraries made in the test: the bytes each edit writes, the
// slides it must leave alone, and the names it refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "slide_test_files.h"
#include "test_support.h"

namespace {

using slides_test::Library;
using slides_test::lispPath;
using slides_test::Member;
using slides_test::readLibrary;
using slides_test::slideOf;

// The first cdate reading of this clock gives the date name 36031510111234.
constexpr double kClock = 20260315.10111234;
const char* const kFirstStamp = "36031510111234";

class LibraryEdit : public ::testing::Test {
 protected:
  LibraryEdit() : host_(optionsWithClock()) {}

  static zyn::HostOptions optionsWithClock() {
    zyn::HostOptions options = zyn::test::quietOptions();
    options.clock = kClock;
    return options;
  }

  std::string lib() const { return lispPath(dir_ / "lib"); }
  std::string sld(const std::string& name) const { return lispPath(dir_ / name); }
  std::string libBytes() const { return zyn::test::readFile(dir_ / "lib.SLB"); }
  void makeLibrary(const std::vector<Member>& members) const {
    slides_test::writeBytes(dir_ / "lib.SLB", slides_test::libraryBytes(members));
  }
  void makeSlide(const std::string& fileName, const std::string& bytes) const {
    slides_test::writeBytes(dir_ / fileName, bytes);
  }
  std::string eval(const std::string& source) { return host_.eval1(source); }
  std::string chslb(int mode, const std::string& name, const std::string& newName = "") {
    std::string call = "(chslb " + std::to_string(mode) + " " + lib() + " " + sld(name);
    if (!newName.empty()) call += " \"" + newName + "\"";
    return eval(call + ")");
  }
  // The member named by the file name, extracted into a folder of its own.
  std::string extracted(const std::string& name) {
    std::filesystem::create_directories(dir_ / "out");
    const std::string printed = eval("(slb_sld " + lib() + " " + lispPath(dir_ / "out" / name) + ")");
    if (printed != "T") return "!not extracted: " + printed;
    return zyn::test::readFile(dir_ / "out" / (name + ".SLD"));
  }

  zyn::test::TempDir dir_;
  zyn::test::ModuleHost host_;
};

TEST_F(LibraryEdit, PutIntoANewLibraryWritesHeaderEntryTerminatorAndSlide) {
  const std::string slide = slideOf(10, 3);
  makeSlide("xa1.sld", slide);  // the module asks for XA1.SLD: any letter case is found

  EXPECT_EQ(chslb(1, "xa1"), R"("")") << "mode 1 has no result text";
  const std::string bytes = libBytes();
  ASSERT_EQ(bytes.size(), 104 + slide.size()) << "header 32, one entry 36, terminator 36, then the slide";
  EXPECT_EQ(bytes.substr(0, 32), slides_test::libraryHeader());
  EXPECT_EQ(bytes.substr(32, 10), std::string("XA1\0\0\0\0\0\0\0", 10)) << "upper-cased name, zero-padded";
  EXPECT_EQ(bytes.substr(42, 15), std::string(kFirstStamp) + '\0') << "the date name and its NUL at byte 10";
  EXPECT_EQ(bytes.substr(57, 7), std::string(7, '\0')) << "bytes 25 to 31 are zero";
  EXPECT_EQ(slides_test::littleEndian32(bytes, 64), 104u) << "the slide follows the terminator";
  EXPECT_EQ(bytes.substr(68, 36), std::string(36, '\0')) << "the terminator";
  EXPECT_EQ(bytes.substr(104), slide);
}

TEST_F(LibraryEdit, PutOfANewNameAppendsEntryAndData) {
  const std::string first = slideOf(10, 3), second = slideOf(20, 5);
  makeLibrary({{"XA1", "31111111111111", first}});
  const std::size_t oldSize = libBytes().size();
  makeSlide("XA2.SLD", second);

  EXPECT_EQ(chslb(1, "XA2"), R"("")");
  const Library library = readLibrary(libBytes());
  ASSERT_TRUE(library.ok);
  ASSERT_EQ(library.entries.size(), 2u);
  EXPECT_EQ(library.entries[0].offset, 140u) << "104 moved by the new entry's 36 bytes";
  EXPECT_EQ(library.entries[0].stamp, "31111111111111") << "the old entry keeps its stamp";
  EXPECT_EQ(library.entries[1].name, "XA2");
  EXPECT_EQ(library.entries[1].offset, oldSize + 36) << "the old size plus the new entry";
  EXPECT_EQ(library.data[0], first);
  EXPECT_EQ(library.data[1], second) << "the new slide's bytes are the last of the file";
}

TEST_F(LibraryEdit, ReplaceMovesOnlyTheEntriesBehindIt) {
  const std::string a = slideOf(10, 3), b = slideOf(20, 2), c = slideOf(30, 4), larger = slideOf(40, 9);
  struct Case {
    const char* replaced;
    const char* stored;
    const char* reason;
  };
  const Case cases[] = {
      {"XA1", "XA1", "the first slide: both others move"},
      {"XA2QWE", "XA2", "mode 1 stores the base alone: the old suffix goes"},
      {"XA3", "XA3", "the last slide: its old data is simply left out"},
  };
  for (const Case& k : cases) {
    makeLibrary({{"XA1", "31111111111111", a}, {"XA2QWE", "32222222222222", b}, {"XA3", "33333333333333", c}});
    const Library before = readLibrary(libBytes());
    std::string base = k.stored;
    makeSlide(base + ".SLD", larger);

    EXPECT_EQ(chslb(1, base), R"("")") << k.reason;
    const Library after = readLibrary(libBytes());
    ASSERT_TRUE(after.ok) << k.reason;
    ASSERT_EQ(after.entries.size(), 3u) << k.reason;
    bool behind = false;
    for (std::size_t i = 0; i < 3; ++i) {
      const bool isReplaced = before.entries[i].name == k.replaced;
      if (isReplaced) {
        EXPECT_EQ(after.entries[i].name, k.stored) << k.reason;
        EXPECT_EQ(after.entries[i].offset, before.entries[i].offset) << k.reason << ": its data stays where it was";
        EXPECT_NE(after.entries[i].stamp, before.entries[i].stamp) << k.reason << ": a replaced slide gets a new stamp";
        EXPECT_EQ(after.entries[i].stamp.size(), 14u) << k.reason;
        EXPECT_EQ(after.data[i], larger) << k.reason;
        behind = true;
        continue;
      }
      EXPECT_EQ(after.entries[i].raw.substr(0, 32), before.entries[i].raw.substr(0, 32)) << k.reason;
      EXPECT_EQ(after.data[i], before.data[i]) << k.reason << ": other slides stay byte for byte";
      const std::size_t replacedIndex = k.replaced[2] - '1';
      const long shift = behind ? static_cast<long>(larger.size()) - static_cast<long>(before.data[replacedIndex].size()) : 0;
      EXPECT_EQ(static_cast<long>(after.entries[i].offset), static_cast<long>(before.entries[i].offset) + shift)
          << k.reason << ": entries behind move by the change in size, earlier ones not at all";
    }
  }
}

TEST_F(LibraryEdit, DeleteDropsTheEntryAndItsData) {
  const std::string a = slideOf(10, 3), b = slideOf(20, 2), c = slideOf(30, 4);
  makeLibrary({{"XA1", "31111111111111", a}});
  EXPECT_EQ(chslb(2, "XA1"), R"("")");
  EXPECT_EQ(libBytes(), slides_test::libraryHeader() + std::string(36, '\0'))
      << "deleting the only slide leaves the 68 bytes of header and terminator";

  const char* const names[] = {"XA1", "XA2", "XA3QWE"};
  for (int removed = 0; removed < 3; ++removed) {
    makeLibrary({{"XA1", "31111111111111", a}, {"XA2", "32222222222222", b}, {"XA3QWE", "33333333333333", c}});
    const std::string base = std::string(names[removed]).substr(0, 3);
    const std::string suffix = std::string(names[removed]).substr(3);
    EXPECT_EQ(chslb(2, base), "\"" + suffix + "\"") << "the result is the deleted name's suffix";
    const Library after = readLibrary(libBytes());
    ASSERT_TRUE(after.ok);
    ASSERT_EQ(after.entries.size(), 2u);
    const std::string kept[3] = {a, b, c};
    std::size_t j = 0;
    for (int i = 0; i < 3; ++i) {
      if (i == removed) continue;
      EXPECT_EQ(after.entries[j].name, names[i]);
      EXPECT_EQ(after.data[j], kept[i]) << "deleting " << names[removed] << " keeps " << names[i];
      ++j;
    }
    EXPECT_EQ(after.entries[0].offset, 32u + 3 * 36) << "the first slide follows the shorter directory";
  }
}

TEST_F(LibraryEdit, RenameChangesTheNameInPlace) {
  const std::string a = slideOf(10, 3), b = slideOf(20, 2);
  makeLibrary({{"XA1QWE", "31111111111111", a}, {"XA2", "32222222222222", b}});
  const std::string before = libBytes();

  EXPECT_EQ(chslb(0, "XA1", "xb5"), R"("QWE")") << "the result is the old suffix, which the new name keeps";
  std::string after = libBytes();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(32, 10), std::string("XB5QWE\0\0\0\0", 10));
  EXPECT_EQ(after.substr(42), before.substr(42)) << "stamp, offset, the rest of the library: unchanged";

  EXPECT_EQ(chslb(0, "XB5", "XA2"), "nil") << "a name that matches an entry already is refused";
  EXPECT_EQ(libBytes(), after);
  EXPECT_EQ(chslb(0, "XB5", "LONGNAME"), R"("QWE")");
  EXPECT_EQ(libBytes().substr(32, 10), std::string("LONGNAMEQ\0", 10)) << "new name and old suffix cut to 9";
  EXPECT_EQ(chslb(0, "XQ9", "XC1"), "nil") << "no such slide";
}

TEST_F(LibraryEdit, PutUnderRandomLetters) {
  const std::string a = slideOf(10, 3), b = slideOf(20, 2);
  makeSlide("XA1.SLD", a);
  const std::string letters = chslb(3, "XA1");
  ASSERT_EQ(letters.size(), 5u) << letters << ": three letters in quotes";
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(letters[i] >= 'A' && letters[i] <= 'Z') << letters;
  Library library = readLibrary(libBytes());
  ASSERT_EQ(library.entries.size(), 1u);
  EXPECT_EQ(library.entries[0].name, "XA1" + letters.substr(1, 3)) << "stored as the base and its letters";

  makeLibrary({{"XA1XYZ", "31111111111111", a}});
  makeSlide("XA1.SLD", b);
  const std::string pair = chslb(3, "XA1");
  library = readLibrary(libBytes());
  ASSERT_EQ(library.entries.size(), 1u);
  const std::string fresh = library.entries[0].name.substr(3);
  // The text reads in LISP as the list of the new letters and the old suffix.
  EXPECT_EQ(pair, "\"(\\\"" + fresh + "\\\"\\\"XYZ\\\")\"");
  EXPECT_EQ(library.data[0], b);
}

TEST_F(LibraryEdit, RefusalsLeaveTheLibraryAsItWas) {
  const std::string a = slideOf(10, 3);
  makeLibrary({{"XA1", "31111111111111", a}});
  const std::string before = libBytes();
  makeSlide("ABCDEFGHIJ.SLD", a);
  makeSlide("ABCDEFG.SLD", a);
  struct Case {
    std::string call;
    const char* reason;
  };
  const Case cases[] = {
      {"(chslb 1 " + lib() + " " + sld("abcdefghij") + ")", "ten characters do not fit before the stamp"},
      {"(chslb 3 " + lib() + " " + sld("abcdefg") + ")", "seven and three letters make ten"},
      {"(chslb 1 " + lib() + " " + sld("nosuch") + ")", "no slide file"},
      {"(chslb 2 " + lib() + " " + sld("XA9") + ")", "no such member"},
      {"(chslb 4 " + lib() + " " + sld("XA1") + ")", "mode out of range"},
      {"(chslb 1.0 " + lib() + " " + sld("XA1") + ")", "the mode must be an integer"},
      {"(chslb 0 " + lib() + " " + sld("XA1") + ")", "a rename needs its new name"},
      {"(chslb 2 " + lib() + " " + sld("") + ")", "a folder names no slide"},
      {"(chslb 1 " + lib() + ")", "no slide argument"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eval(c.call), "nil") << c.reason;
    EXPECT_EQ(libBytes(), before) << c.reason;
  }
  slides_test::writeBytes(dir_ / "lib.SLB", "not a library at all, just text of some length");
  EXPECT_EQ(chslb(1, "ABCDEFG"), "nil") << "a file that is not a library is never replaced";
  EXPECT_EQ(libBytes(), "not a library at all, just text of some length");
}

TEST_F(LibraryEdit, SearchStopsAtTheNameOrTheNameAndASuffix) {
  const std::string twelve = slideOf(12, 2), oneWithSuffix = slideOf(1, 3);
  makeLibrary({{"XA12", "31111111111111", twelve}, {"XA1QWE", "32222222222222", oneWithSuffix}});
  EXPECT_EQ(extracted("XA1"), oneWithSuffix) << "XA1 does not stop at XA12 but does at XA1QWE";
  EXPECT_EQ(extracted("XA12"), twelve);
  EXPECT_EQ(eval("(slb_sld " + lib() + " " + sld("XA") + ")"), "nil") << "a digit follows XA in both names";
}

TEST_F(LibraryEdit, CopyFromOneLibraryIntoAnother) {
  const std::string a = slideOf(10, 3);
  makeLibrary({{"XA1", "31111111111111", a}});
  EXPECT_EQ(eval("(slb_slb " + lib() + " " + sld("xa1") + " " + lispPath(dir_ / "other") + ")"), "T");
  const Library other = readLibrary(zyn::test::readFile(dir_ / "other.SLB"));
  ASSERT_EQ(other.entries.size(), 1u);
  EXPECT_EQ(other.entries[0].name, "XA1");
  EXPECT_EQ(other.data[0], a);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "XA1.SLD")) << "the passing slide file is removed";
  EXPECT_EQ(eval("(slb_slb " + lib() + " " + sld("xa7") + " " + lispPath(dir_ / "other") + ")"), "nil");
}

// Any sequence of edits keeps every slide it does not touch byte for byte: after each step
// every member is extracted and compared with what the test expects the library to hold.
TEST_F(LibraryEdit, EditSequencesKeepEveryOtherSlide) {
  std::map<std::string, std::string> expected;
  auto put = [&](const std::string& name, int seed, int vectors) {
    const std::string bytes = slideOf(seed, vectors);
    makeSlide(name + ".SLD", bytes);
    ASSERT_EQ(chslb(1, name), R"("")") << "put " << name;
    expected[name] = bytes;
  };
  auto check = [&](const std::string& step) {
    const Library library = readLibrary(libBytes());
    ASSERT_TRUE(library.ok) << step;
    ASSERT_EQ(library.entries.size(), expected.size()) << step;
    for (const auto& [name, bytes] : expected) EXPECT_EQ(extracted(name), bytes) << step << ": " << name;
  };
  for (int i = 1; i <= 6; ++i) put("XA" + std::to_string(i), i * 7, i);
  put("XB1", 3, 8);
  check("six slides of A and one of B put");
  put("XA3", 99, 12);
  check("XA3 replaced by a larger slide");
  put("XA5", 77, 1);
  check("XA5 replaced by a smaller slide");
  ASSERT_EQ(chslb(0, "XA2", "XC9"), R"("")");
  expected["XC9"] = expected["XA2"];
  expected.erase("XA2");
  check("XA2 renamed XC9");
  ASSERT_EQ(chslb(2, "XA4"), R"("")");
  expected.erase("XA4");
  check("XA4 deleted");
  ASSERT_EQ(eval("(rxsld " + lispPath(dir_ / "dwg") + " " + lib() + " \"xA\")"), "1");
  for (const char* n : {"XA1", "XA3", "XA5", "XA6"}) expected.erase(n);
  check("category A removed");
  put("XA1", 5, 5);
  check("XA1 put again");
}

TEST_F(LibraryEdit, PutAndExtractGiveTheSlideBackByteForByte) {
  ZYN_REQUIRE_FIXTURES();
  for (const char* name : {"slide_up", "slide_dn"}) {
    std::filesystem::copy_file(zyn::test::fixturesDir() / "slides" / (std::string(name) + ".sld"),
                               dir_ / (std::string(name) + ".sld"));
    EXPECT_EQ(chslb(1, name), R"("")") << name;
  }
  for (const char* name : {"slide_up", "slide_dn"}) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(extracted(upper), zyn::test::readFile(zyn::test::fixturesDir() / "slides" / (std::string(name) + ".sld")))
        << name;
  }
}

}  // namespace
