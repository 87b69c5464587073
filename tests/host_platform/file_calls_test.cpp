// The module's file calls: streams, rename, copy, folders, current folder, environment, splitting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "acfileio.h"
#include "platform_test_support.h"

namespace zyn::test {
namespace {

namespace fs = std::filesystem;

class FileCalls : public ::testing::Test {
 protected:
  void SetUp() override { host = hostWithDriveC(dir.path()); }
  std::string read(const std::string& name) { return readFile(dir / name); }
  TempDir dir;
  std::unique_ptr<Host> host;
};

std::string readStream(std::FILE* f) {
  std::string text;
  char buf[256];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
  return text;
}

TEST_F(FileCalls, StreamsOpenOnWideAndNarrowNames) {
  dir.write("Lib/中文.txt", "gbk name");
  std::FILE* f = acfsOpen(L"c:\\LIB\\中文.TXT", L"rt");
  ASSERT_NE(f, nullptr) << "wrong case, text flag";
  EXPECT_EQ(readStream(f), "gbk name");
  std::fclose(f);
  // 中文 in the system code page GBK is D6 D0 CE C4.
  f = acfsOpen("C:\\lib\\\xD6\xD0\xCE\xC4.txt", "rb");
  ASSERT_NE(f, nullptr) << "narrow name of the code page";
  EXPECT_EQ(readStream(f), "gbk name");
  std::fclose(f);

  f = acfsOpen(L"C:\\lib\\NEW.bin", L"wb");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  EXPECT_EQ(read("Lib/NEW.bin"), "new") << "a new file is created in the existing folder, named as given";
}

TEST_F(FileCalls, StreamsRefuseFoldersAndModesThatCannotBeHonoured) {
  fs::create_directory(dir / "Folder");
  dir.write("a.txt", "a");
  EXPECT_EQ(acfsOpen(L"C:\\folder", L"rb"), nullptr) << "a folder is not a stream";
  EXPECT_EQ(acfsOpen(L"C:\\a.txt", L"r, ccs=UTF-8"), nullptr) << "encoded text streams are not offered";
  EXPECT_EQ(acfsOpen(L"C:\\a.txt", L"q"), nullptr) << "not a mode";
  EXPECT_EQ(acfsOpen(L"D:\\a.txt", L"rb"), nullptr) << "D: is not mapped";
  EXPECT_EQ(acfsOpen(static_cast<const ACHAR*>(nullptr), L"rb"), nullptr);
}

TEST_F(FileCalls, RenameNeverReplacesAnExistingTarget) {
  dir.write("a.txt", "A");
  dir.write("b.txt", "B");
  EXPECT_FALSE(acfsRename(L"C:\\a.txt", L"C:\\b.txt"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(acfsRename(L"C:\\a.txt", L"C:\\B.TXT")) << "b.txt exists in another case, as Windows sees it";
  EXPECT_EQ(read("a.txt"), "A");
  EXPECT_EQ(read("b.txt"), "B");

  fs::create_directory(dir / "d1");
  fs::create_directory(dir / "d2");
  EXPECT_FALSE(acfsRename(L"C:\\d1", L"C:\\D2")) << "a folder does not replace a folder either";
  EXPECT_TRUE(fs::is_directory(dir / "d1"));
}

TEST_F(FileCalls, RenameMovesAndChangesCase) {
  dir.write("a.txt", "A");
  fs::create_directory(dir / "Sub");
  EXPECT_TRUE(acfsRename(L"c:\\A.TXT", L"C:\\sub\\moved.txt"));
  EXPECT_EQ(entryNames(dir / "Sub"), std::set<std::string>{"moved.txt"});
  EXPECT_TRUE(acfsRename(L"C:\\sub\\moved.txt", L"C:\\sub\\MOVED.TXT")) << "a change of case alone";
  EXPECT_EQ(entryNames(dir / "Sub"), std::set<std::string>{"MOVED.TXT"});
  EXPECT_FALSE(acfsRename(L"C:\\missing.txt", L"C:\\x.txt"));
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileCalls, RemoveDeletesFilesOnly) {
  dir.write("a.txt", "A");
  fs::create_directory(dir / "Folder");
  EXPECT_TRUE(acfsRemove(L"C:\\A.txt"));
  EXPECT_FALSE(fs::exists(dir / "a.txt"));
  EXPECT_FALSE(acfsRemove(L"C:\\a.txt")) << "already gone";
  EXPECT_FALSE(acfsRemove(L"C:\\Folder"));
  EXPECT_TRUE(fs::exists(dir / "Folder"));
  dir.write("n.txt", "N");
  EXPECT_TRUE(acfsRemove("C:\\N.TXT")) << "narrow name";
}

TEST_F(FileCalls, CopyReplacesUnlessAskedNotTo) {
  dir.write("from.bin", std::string("x\0y\r\n", 5));
  dir.write("to.bin", "old");
  EXPECT_FALSE(acfsCopy(L"C:\\from.bin", L"C:\\TO.bin", true));
  EXPECT_EQ(read("to.bin"), "old") << "fail-if-exists keeps the target";
  EXPECT_TRUE(acfsCopy(L"C:\\FROM.BIN", L"C:\\to.bin"));
  EXPECT_EQ(read("to.bin"), std::string("x\0y\r\n", 5)) << "byte for byte, no text translation";
  EXPECT_TRUE(acfsCopy(L"C:\\from.bin", L"C:\\fresh.bin", true));
  EXPECT_EQ(read("fresh.bin"), read("from.bin"));
  EXPECT_FALSE(acfsCopy(L"C:\\missing.bin", L"C:\\to.bin"));
  EXPECT_EQ(read("to.bin"), read("from.bin")) << "a failed copy leaves the target";
  EXPECT_EQ(entryNames(dir.path()), (std::set<std::string>{"from.bin", "to.bin", "fresh.bin"}))
      << "no temporary file remains";
}

TEST_F(FileCalls, CopyKeepsTheSourcesPermissions) {
  dir.write("ro.txt", "r");
  fs::permissions(dir / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
  ASSERT_TRUE(acfsCopy(L"C:\\ro.txt", L"C:\\copy.txt"));
  EXPECT_EQ(fs::status(dir / "copy.txt").permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(FileCalls, MakeFolderCreatesOneLevel) {
  fs::create_directory(dir / "Top");
  EXPECT_TRUE(acfsMakeFolder(L"c:\\top\\New"));
  EXPECT_TRUE(fs::is_directory(dir / "Top" / "New")) << "the existing parent resolves in its own case";
  EXPECT_FALSE(acfsMakeFolder(L"C:\\Top\\NEW")) << "exists, in another case";
  EXPECT_FALSE(acfsMakeFolder(L"C:\\no\\such")) << "parents are not created";
  EXPECT_TRUE(acfsRemoveFolder(L"C:\\TOP\\new"));
  EXPECT_FALSE(fs::exists(dir / "Top" / "New"));
  EXPECT_FALSE(acfsRemoveFolder(L"C:\\")) << "a drive's root stays";
}

TEST_F(FileCalls, RemoveTreeDeletesAFolderWithEverythingInIt) {
  dir.write("X/a.txt", "a");
  dir.write("X/Deep/er/b.txt", "b");
  dir.write("keep.txt", "k");
  EXPECT_TRUE(acfsRemoveTree(L"C:\\x"));
  EXPECT_EQ(entryNames(dir.path()), std::set<std::string>{"keep.txt"});
  EXPECT_FALSE(acfsRemoveTree(L"C:\\x")) << "nothing there any more";
  EXPECT_TRUE(acfsRemoveTree(L"C:\\KEEP.TXT")) << "a single file";
  EXPECT_FALSE(fs::exists(dir / "keep.txt"));
}

TEST_F(FileCalls, RemoveTreeWithAWildcardEmptiesTheFolder) {
  dir.write("X/a.txt", "a");
  dir.write("X/b.dwg", "b");
  dir.write("X/Sub/c.txt", "c");
  EXPECT_TRUE(acfsRemoveTree(L"C:\\X\\*.txt"));
  EXPECT_EQ(entryNames(dir / "X"), (std::set<std::string>{"b.dwg", "Sub"}));
  EXPECT_TRUE(acfsRemoveTree(L"C:\\X\\*.*"));
  EXPECT_TRUE(fs::is_directory(dir / "X")) << "the folder itself stays";
  EXPECT_TRUE(entryNames(dir / "X").empty());
  EXPECT_FALSE(acfsRemoveTree(L"C:\\X\\*.txt")) << "nothing matches";
}

TEST_F(FileCalls, RemoveTreeNeverDeletesADrivesRoot) {
  dir.write("a.txt", "a");
  EXPECT_FALSE(acfsRemoveTree(L"C:\\"));
  EXPECT_FALSE(acfsRemoveTree(L"C:"));
  EXPECT_FALSE(acfsRemoveTree(L"Z:\\"));
  // Refused before anything is searched, so the pattern need not (and must not) match.
  EXPECT_FALSE(acfsRemoveTree(L"Z:\\zyn3-no-such-entry*"));
  EXPECT_EQ(errno, EACCES) << "the machine's root is not emptied by a wildcard";
  EXPECT_TRUE(fs::exists(dir / "a.txt"));
}

TEST_F(FileCalls, ExistsSeesFilesAndFoldersInAnyCase) {
  dir.write("Sub/f.txt", "f");
  EXPECT_TRUE(acfsExists(L"C:\\SUB"));
  EXPECT_TRUE(acfsExists(L"c:/sub/F.TXT"));
  EXPECT_FALSE(acfsExists(L"C:\\sub\\g.txt"));
}

TEST_F(FileCalls, CurrentFolderIsSetAndReadInWindowsForm) {
  fs::create_directories(dir / "Data" / "Sub");
  CurrentFolderScope restore(dir.path());
  EXPECT_EQ(acfsCurrentFolder(), L"C:\\");
  EXPECT_TRUE(acfsSetCurrentFolder(L"c:\\data\\SUB"));
  EXPECT_EQ(acfsCurrentFolder(), L"C:\\Data\\Sub") << "the names as they exist, no trailing backslash";
  EXPECT_TRUE(acfsSetCurrentFolder(L".."));
  EXPECT_EQ(acfsCurrentFolder(), L"C:\\Data");
  EXPECT_FALSE(acfsSetCurrentFolder(L"C:\\missing"));
  EXPECT_EQ(acfsCurrentFolder(), L"C:\\Data");
}

TEST_F(FileCalls, EnvironmentNamesIgnoreCase) {
  ASSERT_TRUE(acfsSetEnv(L"ZynPlatformTest", L"A;;B;中文"));
  std::wstring value;
  EXPECT_TRUE(acfsGetEnv(L"ZYNPLATFORMTEST", &value));
  EXPECT_EQ(value, L"A;;B;中文");
  EXPECT_TRUE(acfsSetEnv(L"zynplatformtest", L"second"));
  EXPECT_STREQ(std::getenv("ZynPlatformTest"), "second") << "the existing variable is changed, not a new one";
  EXPECT_TRUE(acfsSetEnv(L"ZYNPLATFORMTEST", nullptr));
  EXPECT_FALSE(acfsGetEnv(L"ZynPlatformTest", &value));
  EXPECT_FALSE(acfsSetEnv(L"BAD=NAME", L"x"));
  EXPECT_FALSE(acfsGetEnv(L"", &value));
}

TEST(SplitPath, SplitsAsTheSystemSplitter) {
  struct Case {
    const ACHAR* path;
    std::wstring drive, folder, name, ext;
    const char* reason;
  } cases[] = {
      {L"C:\\A\\B\\c.dwg", L"C:", L"\\A\\B\\", L"c", L".dwg", "all four parts"},
      {L"c.dwg", L"", L"", L"c", L".dwg", "no drive, no folder"},
      {L"C:\\A\\B\\", L"C:", L"\\A\\B\\", L"", L"", "a folder only"},
      {L"a/b.c/d", L"", L"a/b.c/", L"d", L"", "a dot in the folder is not an extension; slashes count"},
      {L"x.tar.gz", L"", L"", L"x.tar", L".gz", "the last dot begins the extension"},
      {L"D:name", L"D:", L"", L"name", L"", "drive and name"},
      {L"", L"", L"", L"", L"", "empty"},
  };
  for (const Case& c : cases) {
    std::wstring drive = L"?", folder = L"?", name = L"?", ext = L"?";
    acfsSplitPath(c.path, &drive, &folder, &name, &ext);
    EXPECT_EQ(drive, c.drive) << c.reason;
    EXPECT_EQ(folder, c.folder) << c.reason;
    EXPECT_EQ(name, c.name) << c.reason;
    EXPECT_EQ(ext, c.ext) << c.reason;
  }
  std::wstring ext;
  acfsSplitPath(L"C:\\a.b", nullptr, nullptr, nullptr, &ext);
  EXPECT_EQ(ext, L".b") << "outputs left out";
}

}  // namespace
}  // namespace zyn::test
