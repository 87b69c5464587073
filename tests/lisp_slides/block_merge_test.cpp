// blmerge: slides the target lacks are appended under the next free numbers of their category,
// their drawings copied under the new names; the source can be emptied afterwards.
#include <gtest/gtest.h>

#include <string>

#include "slide_test_files.h"
#include "test_support.h"

namespace {

using slides_test::Library;
using slides_test::Member;
using slides_test::readLibrary;
using slides_test::slideOf;

class BlockMerge : public ::testing::Test {
 protected:
  BlockMerge() {
    std::filesystem::create_directories(target_);
    std::filesystem::create_directories(source_);
  }
  void makeLibrary(const std::filesystem::path& folder, const std::vector<Member>& members) const {
    slides_test::writeBytes(folder / "ZYN.SLB", slides_test::libraryBytes(members));
  }
  Library libraryIn(const std::filesystem::path& folder) const {
    return readLibrary(zyn::test::readFile(folder / "ZYN.SLB"));
  }
  std::string merge(const std::string& more = "") {
    return host_.eval1("(blmerge \"" + target_.string() + "/\" \"" + source_.string() + "/\"" + more + ")");
  }
  void standardTarget() const {
    makeLibrary(target_, {{"XA1", "31000000000001", slideOf(1, 2)},
                          {"XA2", "31000000000002", slideOf(2, 2)},
                          {"XB1", "31000000000003", slideOf(3, 2)}});
  }

  zyn::test::TempDir dir_;
  std::filesystem::path target_ = dir_ / "target", source_ = dir_ / "source";
  zyn::test::ModuleHost host_;
};

TEST_F(BlockMerge, NextFreeNumberKeepsCharacterZeroAndSuffix) {
  standardTarget();
  const std::string slide = slideOf(7, 5);
  makeLibrary(source_, {{"YA7QWE", "32000000000007", slide}});
  slides_test::writeBytes(source_ / "YA7QWE.DWG", "drawing YA7QWE");

  EXPECT_EQ(merge(), R"((("A7" "A3")))") << "category A holds 1 and 2 in the target";
  const Library target = libraryIn(target_);
  ASSERT_TRUE(target.ok);
  ASSERT_EQ(target.entries.size(), 4u);
  EXPECT_EQ(target.entries[3].name, "YA3QWE");
  EXPECT_EQ(target.entries[3].stamp, "32000000000007") << "the stamp travels with the slide";
  EXPECT_EQ(target.data[3], slide);
  EXPECT_EQ(zyn::test::readFile(target_ / "YA3QWE.DWG"), "drawing YA7QWE");
  const std::string printed = host_->commandLine().captured();
  EXPECT_NE(printed.find("正在进行图库合并, 请稍候 . . ."), std::string::npos) << printed;
  EXPECT_NE(printed.find("图库合并已完成."), std::string::npos) << printed;

  EXPECT_EQ(merge(), "nil") << "a second merge finds every stamp in the target";
  EXPECT_EQ(libraryIn(target_).entries.size(), 4u);
}

TEST_F(BlockMerge, CategoryArgumentAndMissingTarget) {
  standardTarget();
  makeLibrary(source_, {{"YA7QWE", "32000000000007", slideOf(7, 5)}});
  slides_test::writeBytes(source_ / "YA7QWE.DWG", "drawing");
  EXPECT_EQ(merge(" \"C\""), R"((("A7" "C0")))") << "category C is empty in the target: number 0";
  EXPECT_EQ(libraryIn(target_).entries.back().name, "YC0QWE");

  std::filesystem::remove(target_ / "ZYN.SLB");
  makeLibrary(source_, {{"XA5", "32000000000001", slideOf(1, 3)}, {"XA012", "32000000000002", slideOf(2, 4)},
                        {"XB3", "32000000000003", slideOf(3, 5)}});
  for (const char* name : {"XA5", "XA012", "XB3"}) slides_test::writeBytes(source_ / (std::string(name) + ".DWG"), name);
  EXPECT_EQ(merge(), R"((("A5" "A0") ("A12" "A1") ("B3" "B0")))")
      << "a missing target is created empty; short names drop leading zeros";
  const Library target = libraryIn(target_);
  ASSERT_TRUE(target.ok);
  ASSERT_EQ(target.entries.size(), 3u);
  EXPECT_EQ(target.entries[1].name, "XA1");
  EXPECT_EQ(zyn::test::readFile(target_ / "XA1.DWG"), "XA012");
}

TEST_F(BlockMerge, StampsAlreadyThereAreSkipped) {
  standardTarget();
  makeLibrary(source_, {{"QA9", "31000000000001", slideOf(1, 2)}, {"QB9", "31000000000003", slideOf(3, 2)}});
  const std::string before = zyn::test::readFile(target_ / "ZYN.SLB");
  EXPECT_EQ(merge(), "nil") << "both stamps are in the target";
  EXPECT_EQ(zyn::test::readFile(target_ / "ZYN.SLB"), before);
}

TEST_F(BlockMerge, DeletingTheSource) {
  standardTarget();
  makeLibrary(source_, {{"YA7", "32000000000007", slideOf(7, 5)}});
  slides_test::writeBytes(source_ / "YA7.DWG", "drawing");
  slides_test::writeBytes(source_ / "notes.txt", "notes");
  std::filesystem::create_directories(source_ / "sub");
  slides_test::writeBytes(source_ / "sub" / "kept.txt", "kept");

  EXPECT_EQ(merge(" T"), R"((("A7" "A3")))") << "T directly after the source asks for the deletion";
  EXPECT_TRUE(std::filesystem::exists(source_)) << "the folder stays";
  EXPECT_FALSE(std::filesystem::exists(source_ / "ZYN.SLB"));
  EXPECT_FALSE(std::filesystem::exists(source_ / "YA7.DWG"));
  EXPECT_FALSE(std::filesystem::exists(source_ / "notes.txt")) << "every file directly in the folder";
  EXPECT_TRUE(std::filesystem::exists(source_ / "sub" / "kept.txt")) << "subfolders are not files of the folder";
}

TEST_F(BlockMerge, NothingIsDeletedWhileASlideIsNotInTheTarget) {
  standardTarget();
  makeLibrary(source_, {{"YA7", "32000000000007", slideOf(7, 5)}, {"YA8", "32000000000008", slideOf(8, 5)}});
  slides_test::writeBytes(source_ / "YA8.DWG", "drawing");  // YA7 has no drawing

  EXPECT_EQ(merge(" \"\" T"), R"((("A7" "A3") ("A8" "A3")))")
      << "an empty category keeps the categories; YA7 is listed though its drawing is missing, so YA8 takes 3";
  EXPECT_EQ(libraryIn(target_).entries.back().name, "YA3");
  EXPECT_TRUE(std::filesystem::exists(source_ / "ZYN.SLB")) << "YA7 would be lost with the source";
  EXPECT_TRUE(std::filesystem::exists(source_ / "YA8.DWG"));
}

TEST_F(BlockMerge, FailuresChangeNothing) {
  standardTarget();
  const std::string before = zyn::test::readFile(target_ / "ZYN.SLB");
  slides_test::writeBytes(source_ / "ZYN.SLB", "AutoCAD Slide Library 2.0 and so on, not this format");
  slides_test::writeBytes(source_ / "A.DWG", "drawing");
  EXPECT_EQ(merge(" T"), "nil") << "the source is not a library";
  EXPECT_EQ(zyn::test::readFile(target_ / "ZYN.SLB"), before);
  EXPECT_TRUE(std::filesystem::exists(source_ / "A.DWG")) << "nothing is deleted after a failed start";

  makeLibrary(source_, {{"YA7", "32000000000007", slideOf(7, 5)}});
  slides_test::writeBytes(target_ / "ZYN.SLB", "not a library, but a file of that name");
  EXPECT_EQ(merge(" T"), "nil") << "a target that is no library takes no slide";
  EXPECT_EQ(zyn::test::readFile(target_ / "ZYN.SLB"), "not a library, but a file of that name");
  EXPECT_TRUE(std::filesystem::exists(source_ / "ZYN.SLB")) << "so the source is not deleted";
  EXPECT_EQ(host_.eval1("(blmerge \"" + target_.string() + "/\")"), "nil") << "no source";
  EXPECT_EQ(host_.eval1("(blmerge 1 2)"), "nil") << "not strings";
}

TEST_F(BlockMerge, SlidesOfOtherProgramsHaveNoStamp) {
  ZYN_REQUIRE_FIXTURES();
  std::filesystem::copy_file(zyn::test::fixturesDir() / "slides" / "mylib.slb", source_ / "ZYN.SLB");
  slides_test::writeBytes(source_ / "SLIDE1.DWG", "one");
  slides_test::writeBytes(source_ / "SLIDE2.DWG", "two");
  // SLIDE1 and SLIDE2: category L, no number; an empty stamp identifies nothing, so both come.
  EXPECT_EQ(merge(), R"((("L0" "L0") ("L0" "L1")))");
  const Library target = libraryIn(target_);
  ASSERT_EQ(target.entries.size(), 2u) << "into a new target library";
  EXPECT_EQ(target.entries[0].name, "SL0");
  EXPECT_EQ(target.entries[1].name, "SL1");
  const Library fixture = readLibrary(zyn::test::readFile(source_ / "ZYN.SLB"));
  EXPECT_EQ(target.data[0], fixture.data[0]);
  EXPECT_EQ(target.data[1], fixture.data[1]);
}

}  // namespace
