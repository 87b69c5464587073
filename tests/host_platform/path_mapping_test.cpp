// Module paths to this machine's paths and back: drives, Z:, separators, letter case, "..".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "acfileio.h"
#include "api/platform_access.h"
#include "platform/paths.h"
#include "platform/utf8.h"
#include "platform_test_support.h"

namespace zyn::test {
namespace {

namespace fs = std::filesystem;
using platform::DriveList;
using platform::toHostPath;
using platform::toWindowsPath;

class PathMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("Data/Sub/File.TXT", "f");
    dir.write("lower/x.dat", "x");
    dir.write("中文/图.sld", "s");
    root = dir.path().string();
    drives = {{'C', root}};
  }
  TempDir dir;
  std::string root;
  DriveList drives;
};

// The root of the temporary folder without its leading slash, as it appears after Z:\.
std::wstring underZ(const std::string& hostPath) {
  std::wstring w = fromUtf8(hostPath.substr(1));
  for (wchar_t& c : w) {
    if (c == L'/') c = L'\\';
  }
  return w;
}

TEST_F(PathMapping, InboundPathsReachTheRightPlace) {
  struct Case {
    std::wstring modulePath;
    std::string expected;  // relative to the drive's folder
    const char* reason;
  } cases[] = {
      {L"C:\\Data\\Sub\\File.TXT", "/Data/Sub/File.TXT", "exact names under the drive's folder"},
      {L"c:/data/SUB/file.txt", "/Data/Sub/File.TXT", "drive letter, slashes and every component in another case"},
      {L"C:\\Data/Sub\\file.TXT", "/Data/Sub/File.TXT", "backslashes and slashes mixed"},
      {L"C:\\Data\\Sub\\new.txt", "/Data/Sub/new.txt", "a new file keeps the name given"},
      {L"C:\\data\\sub\\New.Txt", "/Data/Sub/New.Txt", "existing parents resolve, the new last part stays"},
      {L"C:\\DATA\\missing\\Deeper\\f.txt", "/Data/missing/Deeper/f.txt", "below a missing folder names stay as given"},
      {L"C:\\Data\\..\\LOWER\\X.DAT", "/lower/x.dat", "'..' is resolved by name"},
      {L"C:\\..\\..\\lower\\.\\x.dat", "/lower/x.dat", "'..' never climbs above the drive's root"},
      {L"C:\\中文\\图.sld", "/中文/图.sld", "names in Chinese"},
      {L"C:\\Data\\", "/Data/", "a trailing separator is kept"},
      {L"C:", "", "the drive alone is its folder"},
      {L"C:\\\\Data\\\\\\Sub", "/Data/Sub", "runs of separators count as one"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toHostPath(c.modulePath, drives), root + c.expected) << c.reason;
  }
}

TEST_F(PathMapping, ZDriveAndMachinePathsStartAtTheRoot) {
  // Z: stands for the machine's root unless it is set; a path from a separator is taken as is.
  std::wstring viaZ = L"Z:\\" + underZ(root) + L"\\DATA\\sub\\file.txt";
  EXPECT_EQ(toHostPath(viaZ, drives), root + "/Data/Sub/File.TXT");
  EXPECT_EQ(toHostPath(fromUtf8(root + "/data/Sub/FILE.txt"), drives), root + "/Data/Sub/File.TXT");
  EXPECT_EQ(toHostPath(L"\\" + underZ(root) + L"\\lower\\x.dat", drives), root + "/lower/x.dat");
  EXPECT_EQ(toHostPath(L"Z:\\", drives), "/");
  EXPECT_EQ(toHostPath(L"Z:\\", {{'Z', root}}), root + "/") << "a set Z: is that folder";
}

TEST_F(PathMapping, RelativePathsStartAtTheCurrentFolder) {
  CurrentFolderScope cwd(dir.path() / "Data");
  EXPECT_EQ(toHostPath(L"sub\\FILE.txt", drives), root + "/Data/Sub/File.TXT");
  EXPECT_EQ(toHostPath(L"..\\Lower\\x.dat", drives), root + "/lower/x.dat");
  EXPECT_EQ(toHostPath(L".", drives), root + "/Data");
}

TEST_F(PathMapping, PathsThatNameNoPlaceMapToNothing) {
  EXPECT_EQ(toHostPath(L"", drives), "") << "empty";
  EXPECT_EQ(toHostPath(L"D:\\x.dat", drives), "") << "D: is not mapped";
  EXPECT_EQ(toHostPath(L"C:\\x.dat", {}), "") << "without drives only Z: exists";
}

TEST_F(PathMapping, OutboundPathsAreInWindowsForm) {
  DriveList nested = {{'C', root}, {'d', root + "/Data/Sub/"}};
  struct Case {
    std::string hostPath;
    std::wstring expected;
    const char* reason;
  } cases[] = {
      {root + "/lower/x.dat", L"C:\\lower\\x.dat", "under drive C"},
      {root, L"C:\\", "the drive's folder is its root"},
      {root + "/Data/Sub/File.TXT", L"D:\\File.TXT", "the deepest drive folder wins; the letter in upper case"},
      {root + "/Data/Sub/../../lower", L"C:\\lower", "'..' resolved"},
      {"/usr/share", L"Z:\\usr\\share", "no mapped drive holds it"},
      {"/", L"Z:\\", "the machine's root"},
      {root + "/中文/图.sld", L"C:\\中文\\图.sld", "names in Chinese"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toWindowsPath(c.hostPath, nested), c.expected) << c.reason;
  }
  EXPECT_EQ(toWindowsPath(root + "x/y", drives), L"Z:\\" + underZ(root) + L"x\\y")
      << "a folder whose name only begins with the drive's folder is not under it";
  EXPECT_EQ(toWindowsPath(root + "/lower", {}), L"Z:\\" + underZ(root) + L"\\lower") << "without drives";
}

TEST_F(PathMapping, OutboundRelativeAndLinkedPaths) {
  {
    CurrentFolderScope cwd(dir.path());
    EXPECT_EQ(toWindowsPath("lower/x.dat", drives), L"C:\\lower\\x.dat") << "relative to the current folder";
  }
  TempDir other;
  fs::create_directory_symlink(dir.path(), other / "link");
  DriveList viaLink = {{'C', (other / "link").string()}};
  EXPECT_EQ(toWindowsPath(root + "/lower/x.dat", viaLink), L"C:\\lower\\x.dat")
      << "a drive set through a symbolic link still holds the folder it points to";
}

TEST_F(PathMapping, ASetZDriveLeavesOtherPathsWithoutADrive) {
  DriveList zSet = {{'Z', root}};
  EXPECT_EQ(toWindowsPath(root + "/lower", zSet), L"Z:\\lower");
  EXPECT_EQ(toWindowsPath("/usr", zSet), L"\\usr") << "no drive holds /usr; the rooted form maps back to it";
  EXPECT_EQ(toHostPath(L"\\usr", zSet), "/usr");
}

TEST_F(PathMapping, TheModulesServicesUseTheCurrentHostsDrives) {
  EXPECT_EQ(toHostPath(L"C:\\lower\\X.DAT", currentPlatformSettings().drives), "") << "no host yet: no drive C";
  EXPECT_FALSE(acfsExists(L"C:\\lower\\X.DAT"));
  auto host = hostWithDriveC(dir.path());
  EXPECT_EQ(toHostPath(L"C:\\lower\\X.DAT", currentPlatformSettings().drives), root + "/lower/x.dat");
  EXPECT_TRUE(acfsExists(L"C:\\lower\\X.DAT")) << "found with letter case ignored";
  EXPECT_EQ(toWindowsPath(root + "/Data/Sub", currentPlatformSettings().drives), L"C:\\Data\\Sub");
}

}  // namespace
}  // namespace zyn::test
