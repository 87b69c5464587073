// acedFindFile: current folder before the support path, letter case ignored, Windows form.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "acedads.h"
#include "platform_test_support.h"

namespace zyn::test {
namespace {

namespace fs = std::filesystem;

class FindFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("Work/layerdef.dat", "cwd");
    dir.write("S1/layerdef.dat", "s1");
    dir.write("S1/only1.dat", "1");
    dir.write("S1/both.dat", "1");
    dir.write("S2/only2.DAT", "2");
    dir.write("S2/both.dat", "2");
    dir.write("S2/Sub/deep.dat", "d");
    // One entry in Windows form, one in this machine's form.
    host = hostWithDriveC(dir.path(), {"C:\\s1", (dir / "S2").string()});
  }
  // The answer, or "RTERROR".
  std::wstring find(const wchar_t* name, size_t bufLen = 1024) {
    std::vector<ACHAR> buf(bufLen + 1, L'#');
    int rc = acedFindFile(name, buf.data(), bufLen);
    EXPECT_EQ(buf[bufLen], L'#') << "nothing written past the buffer";
    if (rc != RTNORM) {
      EXPECT_EQ(rc, RTERROR);
      return L"RTERROR";
    }
    return buf.data();
  }
  TempDir dir;
  std::unique_ptr<Host> host;
};

TEST_F(FindFile, SearchesTheCurrentFolderThenTheSupportPathInOrder) {
  CurrentFolderScope cwd(dir / "Work");
  EXPECT_EQ(find(L"layerdef.dat"), L"C:\\Work\\layerdef.dat") << "the current folder comes first";
  EXPECT_EQ(find(L"only1.dat"), L"C:\\S1\\only1.dat") << "the first support entry";
  EXPECT_EQ(find(L"both.dat"), L"C:\\S1\\both.dat") << "entries in order";
  EXPECT_EQ(find(L"ONLY2.dat"), L"C:\\S2\\only2.DAT") << "letter case ignored; the name as it exists";
  EXPECT_EQ(find(L"sub/DEEP.dat"), L"C:\\S2\\Sub\\deep.dat") << "a relative name with a folder";
  EXPECT_EQ(find(L"missing.dat"), L"RTERROR");
}

TEST_F(FindFile, AnAbsoluteNameIsCheckedAsItIs) {
  CurrentFolderScope cwd(dir / "Work");
  EXPECT_EQ(find(L"c:\\s2\\ONLY2.DAT"), L"C:\\S2\\only2.DAT");
  EXPECT_EQ(find(L"C:\\Work\\only1.dat"), L"RTERROR") << "not looked for along the support path";
  std::wstring machinePath = fs::path(dir / "S1" / "ONLY1.DAT").wstring();
  EXPECT_EQ(find(machinePath.c_str()), L"C:\\S1\\only1.dat") << "a path of this machine";
}

TEST_F(FindFile, NeverOverflowsTheCallersBuffer) {
  CurrentFolderScope cwd(dir / "Work");
  const std::wstring answer = L"C:\\S1\\only1.dat";
  EXPECT_EQ(find(L"only1.dat", answer.size()), L"RTERROR") << "no room for the terminating NUL";
  EXPECT_EQ(find(L"only1.dat", answer.size() + 1), answer);
  EXPECT_EQ(find(L"only1.dat", 0), L"RTERROR");
  EXPECT_EQ(find(L""), L"RTERROR");
  ACHAR buf[8];
  EXPECT_EQ(acedFindFile(nullptr, buf, 8), RTERROR);
}

}  // namespace
}  // namespace zyn::test
