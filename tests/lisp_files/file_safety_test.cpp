// What the file functions never touch: files behind a symbolic link, a drive's root, read-only
// files, and names the home platform (Windows) cannot hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "files_host.h"

namespace {

namespace fs = std::filesystem;
using files_test::DriveHost;
using zyn::test::readFile;
using zyn::test::TempDir;

void makeReadOnly(const fs::path& file) { fs::permissions(file, fs::perms::owner_read | fs::perms::group_read); }

class TreeDeletionLinks : public ::testing::Test {
 protected:
  TreeDeletionLinks() {
    // D: is a second folder, outside C:'s tree; another folder is mapped to no drive at all.
    host_.host().platformSettings().drives.push_back({'D', driveD_.path().string()});
    driveD_.write("keep-d.txt", "d");
    unmapped_.write("keep-u.txt", "u");
    host_.write("T/a.txt", "a");
    fs::create_directory_symlink(driveD_.path(), host_ / "T" / "toD");
    fs::create_directory_symlink(unmapped_.path(), host_ / "T" / "toOther");
    fs::create_directory_symlink(host_.root(), host_ / "self");
  }
  void expectOutsideSurvives() const {
    EXPECT_EQ(readFile(driveD_ / "keep-d.txt"), "d");
    EXPECT_EQ(readFile(unmapped_ / "keep-u.txt"), "u");
  }

  DriveHost host_;
  TempDir driveD_, unmapped_;
};

TEST_F(TreeDeletionLinks, AWildcardBehindALinkToARootIsRefused) {
  EXPECT_EQ(host_.eval(R"((deldir "C:\\T\\toD\\*"))"), "nil") << "the folder is D:'s root";
  expectOutsideSurvives();
  EXPECT_EQ(host_.eval(R"((deldir "C:\\self\\*"))"), "nil") << "the folder is C:'s own root";
  EXPECT_EQ(readFile(host_ / "T" / "a.txt"), "a");
  EXPECT_EQ(host_.eval(R"((deldir "C:\\*"))"), "nil") << "a wildcard in a drive's root is the root";
  EXPECT_EQ(host_.eval(R"((deldir "C:\\*.*"))"), "nil");
  EXPECT_EQ(host_.eval(R"((deldir "D:\\*"))"), "nil");
  EXPECT_EQ(readFile(host_ / "T" / "a.txt"), "a");
  expectOutsideSurvives();
}

TEST_F(TreeDeletionLinks, ALinkIsRemovedAsALink) {
  host_.write("W/b.txt", "b");
  fs::create_directory_symlink(unmapped_.path(), host_ / "W" / "toOther");
  EXPECT_EQ(host_.eval(R"((deldir "C:\\W\\*"))"), "T") << "the matches: a file and a link";
  EXPECT_TRUE(fs::is_empty(host_ / "W"));
  EXPECT_EQ(host_.eval(R"((deldir "C:\\T"))"), "T") << "a tree holding links to other folders";
  EXPECT_FALSE(fs::exists(fs::symlink_status(host_ / "T")));
  EXPECT_EQ(host_.eval(R"((deldir "C:\\self"))"), "T") << "a link to the root, named itself";
  EXPECT_FALSE(fs::exists(fs::symlink_status(host_ / "self")));
  EXPECT_TRUE(fs::is_directory(host_ / "W")) << "the root it led to stays";
  expectOutsideSurvives();
}

TEST_F(TreeDeletionLinks, AFolderHoldingADriveRootIsRefused) {
  DriveHost outer;
  fs::create_directories(outer / "inner");
  outer.host().platformSettings().drives.push_back({'E', (outer / "inner").string()});
  outer.write("inner/e.txt", "e");
  EXPECT_EQ(outer.eval(R"((deldir "C:\\inner"))"), "nil") << "the folder is E:'s root";
  EXPECT_EQ(readFile(outer / "inner" / "e.txt"), "e");
}

TEST(ReadOnlyFiles, StayAsTheyAre) {
  DriveHost host;
  host.write("from.dat", "new");
  host.write("target.dat", "old");
  host.write("locked.txt", "locked");
  makeReadOnly(host / "target.dat");
  makeReadOnly(host / "locked.txt");
  EXPECT_EQ(host.eval(R"((fcpy "C:\\from.dat" "C:\\target.dat"))"), "nil") << "CopyFile fails on a read-only target";
  EXPECT_EQ(readFile(host / "target.dat"), "old");
  EXPECT_EQ(host.eval(R"((fdel "C:\\locked.txt"))"), "nil") << "remove fails on a read-only file";
  EXPECT_EQ(readFile(host / "locked.txt"), "locked");
  EXPECT_EQ(host.eval(R"((fcpy "C:\\locked.txt" "C:\\copy.txt"))"), "T") << "a read-only file can be read";
  EXPECT_EQ(readFile(host / "copy.txt"), "locked");
  EXPECT_EQ(host.eval(R"((fren "C:\\locked.txt" "C:\\moved.txt"))"), "T") << "and renamed, as on Windows";
  EXPECT_EQ(readFile(host / "moved.txt"), "locked");
  EXPECT_EQ(host.printed(), "");
}

TEST(ReadOnlyFiles, RecordFilesAreNeitherWrittenNorRewritten) {
  DriveHost host;
  const std::string twoRecords = std::string("one") + std::string(1717, '\0') + "two" + std::string(1717, '\0');
  host.write("records.dat", twoRecords);
  makeReadOnly(host / "records.dat");
  EXPECT_EQ(host.eval(R"((sndtin "C:\\records.dat" 0 "x"))"), "nil") << "cannot be opened for writing";
  EXPECT_EQ(host.eval(R"((sndtin "C:\\records.dat" 0))"), "nil") << "deleting a record rewrites the file";
  EXPECT_EQ(readFile(host / "records.dat"), twoRecords);
  EXPECT_EQ(host.eval(R"((sndtout "C:\\records.dat"))"), R"(("one" "two"))") << "reading is allowed";
}

TEST(WindowsNames, NothingIsCreatedUnderANameWindowsCannotHold) {
  DriveHost host;
  host.write("from.dat", "data");
  host.write("D/old.txt", "old");
  for (const char* bad : {"a?b", "a*b", "a:b", "a<b", "a>b", "a|b", "a\\\"b"}) {
    const std::string name = bad;
    SCOPED_TRACE(name);
    EXPECT_EQ(host.eval("(mkdir \"C:\\\\" + name + "\")"), "nil");
    EXPECT_EQ(host.eval("(fcpy \"C:\\\\from.dat\" \"C:\\\\" + name + "\")"), "nil");
    EXPECT_EQ(host.eval("(fren \"C:\\\\D\\\\old.txt\" \"C:\\\\D\\\\" + name + "\")"), "nil");
    EXPECT_EQ(host.eval("(sndtin \"C:\\\\" + name + ".dat\" 0 \"x\")"), "nil");
  }
  EXPECT_EQ(host.eval(R"((mkdir "C:\\sub?\\x"))"), "nil") << "any component counts";
  EXPECT_EQ(files_test::namesIn(host.root()), (std::vector<std::string>{"D", "from.dat"})) << "nothing was made";
  EXPECT_EQ(readFile(host / "D" / "old.txt"), "old");
  EXPECT_EQ(host.eval(R"((mkdir "C:\\good"))"), "T") << "the drive's colon is no part of a name";
}

TEST(WindowsNames, AnExistingFileIsOpenedWhateverItsName) {
  DriveHost host;
  // Where the code page lacks a character, the host's name holds a question mark.
  const std::string record = std::string("kept") + std::string(1716, '\0');
  host.write("what?.dat", record);
  EXPECT_EQ(host.eval(R"((sndtout "C:\\what?.dat"))"), R"(("kept"))");
  EXPECT_EQ(host.eval(R"((sndtin "C:\\what?.dat" 0 "new"))"), "T") << "an existing file is written";
}

}  // namespace
