// Two hosts in one process: each one's drive map, code page, support path, replacement faults and
// drawing serve the module's services while it is current, and neither sees the other's.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "acdbads.h"
#include "acedads.h"
#include "acfileio.h"
#include "acfsreplace.h"
#include "api/host.h"
#include "db/database.h"
#include "platform/paths.h"
#include "platform/utf8.h"
#include "test_support.h"
#include "zyn_kernal.h"

namespace zyn::test {
namespace {

// 中文: GB2312 rows 54/46, columns 48/36, each plus 0xA0 (D6 D0 CE C4); in Big5 A4A4 A4E5.
const std::string kZhongWenGbk = "\xD6\xD0\xCE\xC4";
const std::string kZhongWenBig5 = "\xA4\xA4\xA4\xE5";

HostOptions optionsFor(const TempDir& drive, const TempDir& support, const std::string& codepage) {
  HostOptions options = quietOptions();
  options.drives = {{'C', drive.path().string()}};
  options.support = {support.path().string()};
  options.codepage = codepage;
  return options;
}

// The first line of a file the module opens by its Windows name, or "" when it does not open.
std::string firstLine(const wchar_t* modulePath) {
  std::FILE* f = acfsOpen(modulePath, L"r");
  if (!f) return {};
  char buf[64] = {};
  std::fgets(buf, sizeof buf, f);
  std::fclose(f);
  return buf;
}

std::wstring found(const wchar_t* name) {
  wchar_t buf[1024];
  return acedFindFile(name, buf, 1024) == RTNORM ? std::wstring(buf) : std::wstring();
}

class TwoHostsSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    driveA.write("same.txt", "drive of A");
    driveA.write("only_a.txt", "a");
    driveB.write("same.txt", "drive of B");
    driveB.write("only_b.txt", "b");
    supportA.write("a.lin", "a");
    supportB.write("b.lin", "b");
    a = std::make_unique<Host>(optionsFor(driveA, supportA, "GBK"));
  }
  std::unique_ptr<Host> makeB() { return std::make_unique<Host>(optionsFor(driveB, supportB, "BIG5")); }

  // What the module's services show of the current host: its drive C:, its code page, its
  // support path.
  struct Seen {
    std::string who;
    const TempDir& support;
    std::string zhongWen;  // 中文 in the host's code page
    const wchar_t* ownFile;
    const wchar_t* otherFile;
    const wchar_t* ownLin;
    const wchar_t* otherLin;
  };
  void expectServicesOf(const Seen& s) {
    SCOPED_TRACE(s.who);
    EXPECT_EQ(firstLine(L"C:\\same.txt"), "drive of " + s.who) << "C: is this host's drive";
    EXPECT_TRUE(acfsExists((std::wstring(L"C:\\") + s.ownFile).c_str()));
    EXPECT_FALSE(acfsExists((std::wstring(L"C:\\") + s.otherFile).c_str())) << "the other host's drive is not C:";
    EXPECT_EQ(std::string(static_cast<const char*>(TAString(L"中文"))), s.zhongWen) << "this host's code page";
    EXPECT_STREQ(TUString(s.zhongWen.c_str()), L"中文");
    // The support folder lies under no drive but Z:, the machine's root.
    EXPECT_EQ(found(s.ownLin), platform::toWindowsPath((s.support / toUtf8(s.ownLin)).string(), {}));
    EXPECT_EQ(found(s.otherLin), L"") << "only this host's support path is searched";
  }
  Seen seenByA() { return {"A", supportA, kZhongWenGbk, L"only_a.txt", L"only_b.txt", L"a.lin", L"b.lin"}; }
  Seen seenByB() { return {"B", supportB, kZhongWenBig5, L"only_b.txt", L"only_a.txt", L"b.lin", L"a.lin"}; }

  TempDir driveA, driveB, supportA, supportB;
  std::unique_ptr<Host> a;
};

TEST_F(TwoHostsSettings, EachCurrentHostsSettingsServeTheModule) {
  expectServicesOf(seenByA());
  {
    auto b = makeB();
    ASSERT_EQ(Host::current(), b.get());
    expectServicesOf(seenByB());
    EXPECT_EQ(a->platformSettings().codepage, "GBK") << "a second host changes nothing of the first";
    EXPECT_EQ(a->platformSettings().drives, (platform::DriveList{{'C', driveA.path().string()}}));
  }
  ASSERT_EQ(Host::current(), a.get()) << "the first host is current again";
  expectServicesOf(seenByA());
}

TEST_F(TwoHostsSettings, ReplacementFaultsAreTheHostsOwn) {
  auto b = makeB();
  b->platformSettings().replacementFaults.failRename = true;
  EXPECT_FALSE(acfsReplaceFile(L"C:\\same.txt", "new", 3)) << "B's rename fails";
  EXPECT_EQ(readFile(driveB / "same.txt"), "drive of B");
  b.reset();
  EXPECT_FALSE(a->platformSettings().replacementFaults.failRename);
  EXPECT_TRUE(acfsReplaceFile(L"C:\\same.txt", "new", 3)) << "A's replacements meet no fault";
  EXPECT_EQ(readFile(driveA / "same.txt"), "new");
}

TEST_F(TwoHostsSettings, TheToolkitsWorkingDatabaseIsTheCurrentHostsDrawing) {
  AcDbHostApplicationServices* servicesOfA = acdbHostApplicationServices();
  EXPECT_EQ(&servicesOfA->workingDatabase()->impl(), &a->database());
  auto b = makeB();
  AcDbHostApplicationServices* servicesOfB = acdbHostApplicationServices();
  EXPECT_NE(servicesOfA, servicesOfB) << "each host has its own services";
  EXPECT_EQ(&servicesOfB->workingDatabase()->impl(), &b->database());
  EXPECT_NE(&a->database(), &b->database());
  EXPECT_EQ(&servicesOfA->workingDatabase()->impl(), &a->database()) << "A's services stay on A's drawing";
}

}  // namespace
}  // namespace zyn::test
