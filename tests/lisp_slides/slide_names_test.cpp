// A slide name read from a library names a drawing beside it, never a path: an entry whose name
// holds \ / : or .. is refused wherever the name would become a file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "slide_test_files.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using slides_test::lispPath;
using slides_test::Member;
using slides_test::readLibrary;
using slides_test::SlideBytes;
using slides_test::writeBytes;
using zyn::test::readFile;

std::string slide(int seed) { return SlideBytes(100, 100).vector(seed, 0, 0, seed).end().bytes(); }

class SlideNamesAsFiles : public ::testing::Test {
 protected:
  SlideNamesAsFiles() { fs::create_directories(dir_ / "lib" / "dwg"); }
  zyn::test::TempDir dir_;
  zyn::test::ModuleHost host_;
};

TEST_F(SlideNamesAsFiles, RemovingACategoryDeletesNoFileOutsideTheFolder) {
  // The entry's name leads from lib/dwg/ up to the temporary folder: dwg/XA/../../../VIC.DWG.
  writeBytes(dir_ / "lib" / "ZYN.SLB", slides_test::libraryBytes({{"XA1", "31000000000001", slide(1)},
                                                                  {"XA\\..\\..\\..\\VIC", "", slide(2)},
                                                                  {"XA/../../../VIC", "", slide(3)},
                                                                  {"XB1", "31000000000002", slide(4)}}));
  writeBytes(dir_ / "VIC.DWG", "not the library's");
  writeBytes(dir_ / "lib" / "dwg" / "XA1.DWG", "drawing XA1");
  writeBytes(dir_ / "lib" / "dwg" / "XB1.DWG", "drawing XB1");
  const std::string call = "(rxsld \"" + (dir_ / "lib" / "dwg").string() + "\\\\\" " +
                           lispPath(dir_ / "lib" / "ZYN") + " \"XA\")";
  EXPECT_EQ(host_.eval1(call), "1");
  EXPECT_EQ(readFile(dir_ / "VIC.DWG"), "not the library's") << "a name that is a path deletes nothing";
  EXPECT_FALSE(fs::exists(dir_ / "lib" / "dwg" / "XA1.DWG")) << "the category's drawing goes";
  EXPECT_EQ(readFile(dir_ / "lib" / "dwg" / "XB1.DWG"), "drawing XB1");
  const slides_test::Library library = readLibrary(readFile(dir_ / "lib" / "ZYN.SLB"));
  ASSERT_TRUE(library.ok);
  ASSERT_EQ(library.entries.size(), 1u) << "every slide of the category leaves the library";
  EXPECT_EQ(library.entries[0].name, "XB1");
}

TEST_F(SlideNamesAsFiles, ExtractingRefusesAMemberWhoseNameIsAPath) {
  const std::string member = slide(5);
  writeBytes(dir_ / "lib" / "ZYN.SLB", slides_test::libraryBytes({{"XA:..\\VIC", "", member}}));
  EXPECT_EQ(host_.eval1("(slb_sld " + lispPath(dir_ / "lib" / "ZYN") + " " + lispPath(dir_ / "XA") + ")"), "nil")
      << "XA finds the member, whose name is no slide name";
  EXPECT_FALSE(fs::exists(dir_ / "XA.SLD"));
  EXPECT_EQ(host_.eval1("(slb_slb " + lispPath(dir_ / "lib" / "ZYN") + " " + lispPath(dir_ / "XA") + " " +
                        lispPath(dir_ / "TO") + ")"),
            "nil");
  EXPECT_FALSE(fs::exists(dir_ / "TO.SLB"));
}

TEST_F(SlideNamesAsFiles, MergingTakesNoSlideWhoseNameIsAPath) {
  const fs::path target = dir_ / "target", source = dir_ / "source";
  fs::create_directories(target);
  fs::create_directories(source);
  writeBytes(target / "ZYN.SLB", slides_test::libraryBytes({{"XA1", "31000000000001", slide(1)}}));
  writeBytes(source / "ZYN.SLB", slides_test::libraryBytes({{"YA\\..\\..\\OUT", "", slide(2)}}));
  writeBytes(dir_ / "OUT.DWG", "outside the source");
  const std::string call = "(blmerge \"" + target.string() + "/\" \"" + source.string() + "/\" T)";
  EXPECT_EQ(host_.eval1(call), "nil") << "nothing is taken up";
  const slides_test::Library library = readLibrary(readFile(target / "ZYN.SLB"));
  ASSERT_TRUE(library.ok);
  EXPECT_EQ(library.entries.size(), 1u);
  EXPECT_EQ(readFile(dir_ / "OUT.DWG"), "outside the source");
  EXPECT_TRUE(fs::exists(source / "ZYN.SLB")) << "a slide not taken keeps the source";
  // A category argument that is a separator would make a path of a plain name.
  writeBytes(source / "ZYN.SLB", slides_test::libraryBytes({{"YA7", "32000000000007", slide(3)}}));
  writeBytes(source / "YA7.DWG", "drawing");
  EXPECT_EQ(host_.eval1("(blmerge \"" + target.string() + "/\" \"" + source.string() + "/\" \":\")"), "nil");
  EXPECT_EQ(readLibrary(readFile(target / "ZYN.SLB")).entries.size(), 1u);
}

TEST(ReadOnlyLibraries, EditsFailAndLeaveTheLibrary) {
  zyn::test::TempDir dir;
  zyn::test::ModuleHost host;
  const std::string bytes = slides_test::libraryBytes({{"XA1", "31000000000001", slide(1)}});
  writeBytes(dir / "ZYN.SLB", bytes);
  writeBytes(dir / "XA2.SLD", slide(2));
  writeBytes(dir / "XA1.SLD", slide(3));
  fs::permissions(dir / "ZYN.SLB", fs::perms::owner_read);
  const std::string lib = lispPath(dir / "ZYN");
  for (const std::string& args : {"1 " + lib + " " + lispPath(dir / "XA2"), "3 " + lib + " " + lispPath(dir / "XA1"),
                                  "2 " + lib + " " + lispPath(dir / "XA1"),
                                  "0 " + lib + " " + lispPath(dir / "XA1") + " \"XB1\""}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(host.eval1("(chslb " + args + ")"), "nil") << "the library is read-only";
    EXPECT_EQ(readFile(dir / "ZYN.SLB"), bytes);
  }
  EXPECT_EQ(host.eval1("(rxsld \"" + dir.path().string() + "/\" " + lib + " \"XA\")"), "nil");
  EXPECT_EQ(readFile(dir / "ZYN.SLB"), bytes);
  // A read-only target library takes nothing, and the source stays although deletion was asked.
  fs::create_directories(dir / "source");
  writeBytes(dir / "source" / "ZYN.SLB", slides_test::libraryBytes({{"YA7", "32000000000007", slide(4)}}));
  writeBytes(dir / "source" / "YA7.DWG", "drawing");
  host.eval1("(blmerge \"" + dir.path().string() + "/\" \"" + (dir / "source").string() + "/\" T)");
  EXPECT_EQ(readFile(dir / "ZYN.SLB"), bytes);
  EXPECT_EQ(readFile(dir / "source" / "YA7.DWG"), "drawing");
  EXPECT_FALSE(fs::exists(dir / "YA2.DWG")) << "category A holds 1: the slide would be YA2, its drawing too";
  fs::permissions(dir / "XA2.SLD", fs::perms::owner_read);
  EXPECT_EQ(host.eval1("(slb_sld " + lib + " " + lispPath(dir / "XA2") + ")"), "nil") << "the slide file is read-only";
  EXPECT_EQ(readFile(dir / "XA2.SLD"), slide(2));
}

}  // namespace
