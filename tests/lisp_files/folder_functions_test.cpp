// mkdir, deldir, fren, fcpy, fdel and getcd on a real folder tree under the drive C:.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "files_host.h"

namespace {

namespace fs = std::filesystem;
using files_test::DriveHost;
using zyn::test::readFile;

TEST(MakeFolder, DropsOneTrailingSeparatorAndMakesOneFolder) {
  DriveHost host;
  EXPECT_EQ(host.eval(R"((mkdir "C:\\X\\"))"), "T") << "the trailing backslash is dropped";
  EXPECT_TRUE(fs::is_directory(host / "X"));
  EXPECT_EQ(host.eval(R"((mkdir "C:\\X"))"), "nil") << "the folder exists now";
  EXPECT_EQ(host.eval(R"((mkdir "C:/Y/"))"), "T") << "a trailing slash is dropped too";
  EXPECT_TRUE(fs::is_directory(host / "Y"));
  EXPECT_EQ(host.eval(R"((mkdir "C:\\P\\Q"))"), "nil") << "parents are not made";
  EXPECT_FALSE(fs::exists(host / "P"));
  host.write("F", "file");
  EXPECT_EQ(host.eval(R"((mkdir "C:\\F\\G"))"), "nil") << "a file stands where a folder is expected";
  EXPECT_EQ(host.eval(R"((mkdir 12))"), "nil") << "not a string";
  EXPECT_EQ(host.printed(), "") << "no function prints a message";
}

TEST(DeleteTree, DeletesAFolderWithEverythingInItWithoutAsking) {
  DriveHost host;
  host.write("T/a.txt", "a");
  host.write("T/sub/deeper/b.txt", "b");
  host.write("keep.txt", "k");
  EXPECT_EQ(host.eval(R"((deldir "C:\\T"))"), "T");
  EXPECT_FALSE(fs::exists(host / "T"));
  EXPECT_EQ(readFile(host / "keep.txt"), "k") << "only the tree named goes";
  EXPECT_EQ(host.eval(R"((deldir "C:\\keep.txt"))"), "T") << "a file is deleted too";
  EXPECT_FALSE(fs::exists(host / "keep.txt"));
  EXPECT_EQ(host.eval(R"((deldir "C:\\T"))"), "nil") << "nothing is there any more";
  EXPECT_TRUE(fs::is_directory(host.root())) << "the drive's root stays";
  EXPECT_EQ(host.eval(R"((deldir "C:\\"))"), "nil") << "a drive's root is never deleted";
}

TEST(Rename, NeverReplacesAnExistingName) {
  DriveHost host;
  host.write("old.txt", "old");
  host.write("taken.txt", "taken");
  host.write("D/inside.txt", "in");
  EXPECT_EQ(host.eval(R"((fren "C:\\old.txt" "C:\\taken.txt"))"), "nil") << "the new name exists";
  EXPECT_EQ(readFile(host / "old.txt"), "old") << "both files stay as they were";
  EXPECT_EQ(readFile(host / "taken.txt"), "taken");
  EXPECT_EQ(host.eval(R"((fren "C:\\old.txt" "C:\\D"))"), "nil") << "a folder of the new name exists";
  EXPECT_EQ(host.eval(R"((fren "C:\\old.txt" "C:\\D\\moved.txt"))"), "T") << "a move into a folder";
  EXPECT_EQ(readFile(host / "D" / "moved.txt"), "old");
  EXPECT_FALSE(fs::exists(host / "old.txt"));
  EXPECT_EQ(host.eval(R"((fren "C:\\D" "C:\\E"))"), "T") << "a folder is renamed with what it holds";
  EXPECT_EQ(readFile(host / "E" / "inside.txt"), "in");
  EXPECT_EQ(host.eval(R"((fren "C:\\missing" "C:\\other"))"), "nil") << "nothing of the old name";
  EXPECT_EQ(host.eval(R"((fren "C:\\taken.txt"))"), "nil") << "the new name is missing";
}

TEST(Copy, OverwritesAnExistingTarget) {
  DriveHost host;
  host.write("from.dat", std::string("new\0bytes", 9));
  host.write("to.dat", "an older and longer text");
  EXPECT_EQ(host.eval(R"((fcpy "C:\\from.dat" "C:\\to.dat"))"), "T");
  EXPECT_EQ(readFile(host / "to.dat"), std::string("new\0bytes", 9)) << "replaced whole, every byte";
  EXPECT_EQ(host.eval(R"((fcpy "C:\\from.dat" "C:\\fresh.dat"))"), "T") << "a new target";
  EXPECT_EQ(readFile(host / "fresh.dat"), std::string("new\0bytes", 9));
  fs::create_directory(host / "Dir");
  EXPECT_EQ(host.eval(R"((fcpy "C:\\Dir" "C:\\dir-copy"))"), "nil") << "a folder is not a file";
  EXPECT_EQ(host.eval(R"((fcpy "C:\\missing.dat" "C:\\to.dat"))"), "nil") << "no source";
  EXPECT_EQ(readFile(host / "to.dat"), std::string("new\0bytes", 9)) << "a failed copy leaves the target";
  EXPECT_EQ(host.eval(R"((fcpy "C:\\from.dat" "C:\\NoFolder\\x.dat"))"), "nil") << "no folder for the target";
}

TEST(DeleteFile, DeletesFilesOnly) {
  DriveHost host;
  host.write("gone.txt", "x");
  fs::create_directory(host / "Folder");
  EXPECT_EQ(host.eval(R"((fdel "C:\\gone.txt"))"), "T");
  EXPECT_FALSE(fs::exists(host / "gone.txt"));
  EXPECT_EQ(host.eval(R"((fdel "C:\\gone.txt"))"), "nil") << "already gone";
  EXPECT_EQ(host.eval(R"((fdel "C:\\Folder"))"), "nil") << "a folder is not deleted by fdel";
  EXPECT_TRUE(fs::is_directory(host / "Folder"));
}

TEST(CurrentFolder, EndsInABackslash) {
  DriveHost host;
  fs::create_directories(host / "A" / "B");
  const fs::path before = fs::current_path();
  fs::current_path(host / "A" / "B");
  EXPECT_EQ(host.eval("(getcd)"), R"("C:\\A\\B\\")") << "the folder under the drive C:, a backslash added";
  fs::current_path(host.root());
  EXPECT_EQ(host.eval("(getcd)"), R"("C:\\")") << "the drive's root already ends in one";
  // A current folder longer than the old 260-character buffer comes whole.
  fs::path deep = host.root();
  std::string expected = "C:";
  for (int i = 0; i < 30; ++i) {
    const std::string part = "folder-number-" + std::to_string(i);
    deep /= part;
    expected += "\\\\" + part;
  }
  fs::create_directories(deep);
  fs::current_path(deep);
  EXPECT_EQ(host.eval("(getcd)"), "\"" + expected + "\\\\\"");
  fs::current_path(before);
}

}  // namespace

namespace {

// /proc takes no new entries, even from the superuser: a folder that cannot be written.
TEST(UnwritableFolder, EveryChangeFailsAndNothingIsLost) {
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no /proc on this machine";
  DriveHost host;
  host.write("source.txt", "kept");
  EXPECT_EQ(host.eval(R"((mkdir "Z:\\proc\\zyn-test"))"), "nil");
  EXPECT_EQ(host.eval(R"((fcpy "C:\\source.txt" "Z:\\proc\\zyn-test.txt"))"), "nil");
  EXPECT_EQ(host.eval(R"((fren "C:\\source.txt" "Z:\\proc\\zyn-test.txt"))"), "nil");
  EXPECT_EQ(readFile(host / "source.txt"), "kept") << "the file that was to move stays";
  EXPECT_EQ(host.eval(R"((sndtin "Z:\\proc\\zyn-records.dat" 0 "x"))"), "nil");
  EXPECT_NE(host.printed().find("Cannot open a new file!"), std::string::npos);
}

TEST(UnreadableFolder, ListsNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  DriveHost host;
  host.write("Locked/inside.txt", "x");
  std::filesystem::permissions(host / "Locked", std::filesystem::perms::none);
  EXPECT_EQ(host.eval(R"((fdfiles "C:\\Locked\\*.*" 0))"), "nil") << "the folder cannot be read";
  EXPECT_EQ(host.eval(R"((sndtout "C:\\Locked\\inside.txt"))"), "nil");
  std::filesystem::permissions(host / "Locked", std::filesystem::perms::owner_all);
  EXPECT_EQ(readFile(host / "Locked" / "inside.txt"), "x");
}

}  // namespace
