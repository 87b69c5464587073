// Platform calls on settings given directly, with no host running: the drive map, the code page,
// the support path and the replacement faults come from the settings alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "api/host.h"
#include "platform/file_calls.h"
#include "platform/find_file.h"
#include "platform/platform_settings.h"
#include "platform/replacement.h"
#include "platform/text_encoding.h"
#include "test_support.h"

namespace zyn::test {
namespace {

// 中 in GB2312 (and GBK) is row 54, column 48, each plus 0xA0: D6 D0; in Big5 it is A4 A4.
const std::string kZhongGbk = "\xD6\xD0";
const std::string kZhongBig5 = "\xA4\xA4";

class PlatformWithoutHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Host::current(), nullptr) << "these calls must not need a host";
    drive.write("Folder/Data.TXT", "data");
    support.write("Fonts/big.shx", "font");
    settings.drives = {{'D', drive.path().string()}};
    settings.support = {(support / "Fonts").string()};
  }
  TempDir drive, support;
  platform::PlatformSettings settings;
};

TEST_F(PlatformWithoutHost, TheSettingsDriveMapResolvesModulePaths) {
  std::optional<std::string> mapped = platform::mappedPath(L"d:\\folder\\data.txt", settings);
  ASSERT_TRUE(mapped) << "D: is the settings' drive; letter case is ignored";
  EXPECT_EQ(*mapped, (drive / "Folder/Data.TXT").string());
  EXPECT_TRUE(platform::pathExists(L"D:\\Folder\\Data.TXT", settings));
  EXPECT_FALSE(platform::pathExists(L"D:\\Folder\\Data.TXT", platform::PlatformSettings{}))
      << "default settings map no D:";
  std::FILE* f = platform::openStream(L"D:\\Folder\\Data.TXT", L"rb", settings);
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 4u);
  std::fclose(f);
  EXPECT_EQ(std::string(buf), "data");
}

TEST_F(PlatformWithoutHost, TheSettingsCodePageDecodesNarrowText) {
  EXPECT_EQ(platform::widenedText(kZhongGbk.c_str(), settings), L"中") << "GBK unless the settings say otherwise";
  settings.codepage = "BIG5";
  EXPECT_EQ(platform::widenedText(kZhongBig5.c_str(), settings), L"中");
  EXPECT_EQ(platform::decodeSourceText(kZhongBig5, settings.codepage), L"中") << "not UTF-8: the code page";
}

TEST_F(PlatformWithoutHost, FilesAreFoundAlongTheSettingsSupportPath) {
  EXPECT_EQ(platform::findFile(L"BIG.SHX", settings), (support / "Fonts/big.shx").string());
  EXPECT_EQ(platform::findFile(L"big.shx", platform::PlatformSettings{}), "") << "no support path, not here";
  EXPECT_EQ(platform::findFile(L"D:\\Folder\\data.txt", settings), (drive / "Folder/Data.TXT").string())
      << "an absolute name as it is, through the drive map";
}

TEST_F(PlatformWithoutHost, AReplacementMeetsTheFaultsOfItsSettings) {
  auto target = drive / "Folder/Data.TXT";
  settings.replacementFaults.failingWrite = 1;
  platform::FileReplacement faulty(settings);
  ASSERT_TRUE(faulty.open(target.string()));
  EXPECT_FALSE(faulty.write("new", 3)) << "the first write is the failing one";
  EXPECT_EQ(readFile(target), "data");

  settings.replacementFaults = {};
  platform::FileReplacement sound(settings);
  ASSERT_TRUE(sound.open(target.string()));
  ASSERT_TRUE(sound.write("new", 3));
  ASSERT_TRUE(sound.commit()) << sound.error();
  EXPECT_EQ(readFile(target), "new");
}

}  // namespace
}  // namespace zyn::test
