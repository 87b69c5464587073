// The platform's file calls on what they must not touch: read-only files, names Windows cannot
// hold, roots reached through links, and paths outside a confining root.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_calls.h"
#include "platform/file_guards.h"
#include "platform/find_file.h"
#include "platform/replacement.h"
#include "platform/tree_removal.h"
#include "platform/utf8.h"
#include "platform_test_support.h"

namespace zyn::test {
namespace {

namespace fs = std::filesystem;
using platform::PlatformSettings;

PlatformSettings driveC(const fs::path& folder) {
  PlatformSettings settings;
  settings.drives = {{'C', folder.string()}};
  return settings;
}

void makeReadOnly(const fs::path& file) { fs::permissions(file, fs::perms::owner_read); }

TEST(ReadOnlyTargets, AreRefusedByTheHostWithAMessage) {
  TempDir dir;
  const PlatformSettings settings = driveC(dir.path());
  dir.write("ro.txt", "kept");
  dir.write("src.txt", "new");
  makeReadOnly(dir / "ro.txt");
  std::string error;

  platform::FileReplacement replacement(settings);
  EXPECT_FALSE(replacement.open((dir / "ro.txt").string())) << "owner write bit missing: read-only";
  EXPECT_EQ(errno, EACCES);
  EXPECT_NE(replacement.error().find("read-only"), std::string::npos) << replacement.error();

  EXPECT_FALSE(platform::copyFile(L"C:\\src.txt", L"C:\\ro.txt", false, settings, &error));
  EXPECT_EQ(errno, EACCES);
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_FALSE(platform::removeFile(L"C:\\ro.txt", settings, &error));
  EXPECT_EQ(errno, EACCES);
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  for (const wchar_t* mode : {L"r+b", L"wb", L"ab", L"w+"}) {
    EXPECT_EQ(platform::openStream(L"C:\\ro.txt", mode, settings, &error), nullptr) << "writing mode";
    EXPECT_EQ(errno, EACCES);
  }
  std::FILE* reading = platform::openStream(L"C:\\ro.txt", L"rb", settings);
  ASSERT_NE(reading, nullptr) << "reading is allowed";
  std::fclose(reading);
  EXPECT_EQ(readFile(dir / "ro.txt"), "kept");
  EXPECT_EQ(entryNames(dir.path()), (std::set<std::string>{"ro.txt", "src.txt"})) << "no temporary file is left";
}

TEST(WindowsNames, TheForbiddenCharactersInAnyComponent) {
  struct Case {
    const wchar_t* path;
    bool holds;
    const char* why;
  };
  const Case cases[] = {
      {L"C:\\a\\b.txt", true, "the drive's colon is the prefix"},
      {L"c:b.txt", true, "a drive-relative name"},
      {L"\\tmp\\x", true, "a rooted path"},
      {L"C:\\a:b", false, "a colon inside a name (a stream on Windows)"},
      {L"C:\\dir?\\b", false, "a folder component"},
      {L"x*y", false, "a wildcard"},
      {L"a<b", false, "<"},
      {L"a>b", false, ">"},
      {L"a|b", false, "|"},
      {L"a\"b", false, "a double quote"},
      {L"1:\\x", false, "a digit is no drive letter"},
      {L"图库\\文件.dwg", true, "Chinese names are names"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::holdsWindowsNames(c.path), c.holds) << c.why;
}

TEST(TreeRemoval, NeverFollowsALink) {
  TempDir tree, outside;
  outside.write("keep.txt", "keep");
  tree.write("T/file.txt", "x");
  tree.write("T/sub/deep.txt", "y");
  fs::create_directory_symlink(outside.path(), tree / "T" / "sub" / "out");
  fs::create_symlink(outside / "keep.txt", tree / "T" / "filelink");
  EXPECT_TRUE(platform::removeEntryWithoutFollowing((tree / "T").string()));
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree / "T")));
  EXPECT_EQ(readFile(outside / "keep.txt"), "keep") << "the links went, not what they lead to";
}

TEST(TreeRemoval, RootsAreJudgedWhereThePathLeads) {
  // Every drive, Z: too, is a temporary folder: a failing check must not reach the machine.
  TempDir drive, other, z;
  other.write("o.txt", "o");
  z.write("z.txt", "z");
  PlatformSettings settings = driveC(drive.path());
  settings.drives.push_back({'D', other.path().string()});
  settings.drives.push_back({'Z', z.path().string()});
  fs::create_directory_symlink(other.path(), drive / "toD");
  fs::create_directory_symlink(drive.path(), drive / "self");
  drive.write("f.txt", "f");
  std::string error;
  for (const wchar_t* path : {L"C:\\toD\\*", L"C:\\self\\*", L"C:\\*", L"C:\\", L"D:\\*.*", L"Z:\\*", L"Z:\\"}) {
    EXPECT_FALSE(platform::removeTree(path, settings, &error)) << "a root";
    EXPECT_EQ(errno, EACCES);
    EXPECT_NE(error.find("root"), std::string::npos) << error;
  }
  EXPECT_EQ(readFile(other / "o.txt"), "o");
  EXPECT_EQ(readFile(drive / "f.txt"), "f");
  EXPECT_EQ(readFile(z / "z.txt"), "z");
  EXPECT_TRUE(platform::removeTree(L"C:\\self", settings)) << "the link itself is no root";
  EXPECT_FALSE(fs::exists(fs::symlink_status(drive / "self")));
  EXPECT_EQ(readFile(drive / "f.txt"), "f") << "the root it led to stays";
}

TEST(Confinement, NoPathLeadsOutOfTheRoot) {
  TempDir scratch, outside;
  outside.write("keep.txt", "keep");
  fs::create_directories(scratch / "C");
  PlatformSettings settings = driveC(scratch / "C");
  settings.confinedRoot = scratch.path().string();
  fs::create_directory_symlink(outside.path(), scratch / "C" / "out");
  scratch.write("C/in.txt", "in");
  CurrentFolderScope cwd(scratch / "C");

  const std::wstring outsideFile = L"Z:" + fromUtf8((outside / "keep.txt").string());
  const std::wstring rooted = fromUtf8((outside / "keep.txt").string());
  for (const std::wstring& path : {outsideFile, rooted, std::wstring(L"C:\\out\\keep.txt"),
                                   std::wstring(L"..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd")}) {
    EXPECT_FALSE(platform::mappedPath(path.c_str(), settings)) << "outside the root";
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(platform::removeFile(path.c_str(), settings));
    EXPECT_EQ(platform::openStream(path.c_str(), L"rb", settings), nullptr);
  }
  EXPECT_FALSE(platform::removeTree(L"C:\\out\\*", settings)) << "the wildcard's folder is outside";
  EXPECT_FALSE(platform::pathExists(L"C:\\out", settings)) << "the link leads outside";
  EXPECT_EQ(platform::findFile(L"C:\\out\\keep.txt", settings), "");
  EXPECT_EQ(readFile(outside / "keep.txt"), "keep");

  EXPECT_TRUE(platform::mappedPath(L"C:\\in.txt", settings)) << "inside the root, as before";
  EXPECT_TRUE(platform::mappedPath(L"in.txt", settings)) << "relative to the current folder inside";
  EXPECT_TRUE(platform::mappedPath(L"C:\\new\\file.txt", settings)) << "a place still to be made";
  EXPECT_TRUE(platform::pathExists(L"C:\\in.txt", settings));
}

}  // namespace
}  // namespace zyn::test
