// The product folders from the support search path: ProductFolder, zynpath, KxGetInstallDir
// and getpfxl. getzyn is in tests/scenarios/files_product_*.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acutads.h"
#include "files_host.h"
#include "lisp/files/product_folder.h"
#include "platform/utf8.h"
#include "zynpath.h"

using namespace zyn::files;

namespace {

using files_test::DriveHost;

struct SearchPathCase {
  std::vector<std::string> support;  // the support entries: ACADPREFIX lists them, each with ";"
  // The folders for the selectors 0 to 5, then -1 and 6.
  std::vector<std::wstring> folders;
  std::wstring installDir;
  const char* reason;
};

TEST(ProductFolder, FollowsTheFirstSearchPathEntries) {
  const SearchPathCase cases[] = {
      {{"C:\\R\\sys", "C:\\R\\other"},
       {L"C:\\R\\", L"", L"C:\\R\\sys\\", L"C:\\R\\LISP\\", L"C:\\R\\DDBL\\", L"C:\\R\\DDBLM\\", L"", L""},
       L"C:\\R",
       "the system folder first: the root holds it; selector 1 and unknown selectors give nothing"},
      {{"C:\\R\\sys17"},
       {L"C:\\R\\", L"", L"C:\\R\\sys17\\", L"C:\\R\\LISP\\", L"C:\\R\\DDBL\\", L"C:\\R\\DDBLM\\", L"", L""},
       L"C:\\R",
       "the other name of the system folder"},
      {{"C:\\R\\SYS"},
       {L"C:\\R\\", L"", L"C:\\R\\SYS\\", L"C:\\R\\LISP\\", L"C:\\R\\DDBL\\", L"C:\\R\\DDBLM\\", L"", L""},
       L"C:\\R",
       "letter case is ignored; the entry keeps its own"},
      {{"C:\\R\\sys1", "C:\\Q\\sys"},
       {L"C:\\Q\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\",
        L"C:\\R\\sys1\\", L"C:\\R\\sys1\\"},
       L"C:\\R",
       "the second system folder first: the root is that of the entry after it, every other "
       "selector the entry itself"},
      {{"C:\\R\\sys1", "C:\\Q\\other"},
       {L"", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\",
        L"C:\\R\\sys1\\", L"C:\\R\\sys1\\"},
       L"C:\\R",
       "the entry after the second system folder is no system folder: no root"},
      {{"C:\\R\\sys1"},
       {L"", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\", L"C:\\R\\sys1\\",
        L"C:\\R\\sys1\\", L"C:\\R\\sys1\\"},
       L"C:\\R",
       "no entry after the second system folder: no root"},
      {{"C:\\R\\sys\\"},
       {L"", L"", L"", L"", L"", L"", L"", L""},
       L"C:\\R\\sys",
       "a trailing backslash: the last part is \"\\\", no system folder; the install folder "
       "is what lies before that backslash"},
      {{"C:\\R\\system"},
       {L"", L"", L"", L"", L"", L"", L"", L""},
       L"C:\\R",
       "another folder first: nothing, silently"},
      {{"/x/R/sys"},
       {L"Z:\\x\\R\\", L"", L"Z:\\x\\R\\sys\\", L"Z:\\x\\R\\LISP\\", L"Z:\\x\\R\\DDBL\\", L"Z:\\x\\R\\DDBLM\\", L"",
        L""},
       L"Z:\\x\\R",
       "a folder of this machine is in Windows form under Z:"},
  };
  const signed char selectors[] = {0, 1, 2, 3, 4, 5, -1, 6};
  for (const SearchPathCase& c : cases) {
    DriveHost host(c.support);
    for (std::size_t i = 0; i < std::size(selectors); ++i) {
      const ACHAR* folder = ProductFolder(selectors[i]);
      ASSERT_NE(folder, nullptr);
      EXPECT_EQ(std::wstring(folder), c.folders[i])
          << c.support[0] << ", selector " << int(selectors[i]) << ": " << c.reason;

      CString string = L"unchanged";
      EXPECT_TRUE(zynpath(static_cast<char>(selectors[i]), string));
      EXPECT_EQ(std::wstring(string), c.folders[i]) << "zynpath gives what ProductFolder gives";
      wchar_t buffer[kZynPathBufferSize] = L"unchanged";
      EXPECT_TRUE(zynpath(static_cast<char>(selectors[i]), buffer));
      EXPECT_EQ(std::wstring(buffer), c.folders[i]) << "and so does its buffer form";
    }
    EXPECT_EQ(std::wstring(KxGetInstallDir()), c.installDir) << c.support[0] << ": " << c.reason;
  }
}

TEST(ProductFolder, AFolderTooLongForTheBufferIsNeverCut) {
  const std::string longRoot = "C:\\" + std::string(300, 'r');
  DriveHost host({longRoot + "\\sys"});
  const std::wstring root = zyn::fromUtf8(longRoot) + L"\\";
  EXPECT_EQ(std::wstring(ProductFolder(0)), root) << "the module's own lookup has no limit";
  CString string;
  EXPECT_TRUE(zynpath(0, string));
  EXPECT_EQ(std::wstring(string), root);
  wchar_t buffer[kZynPathBufferSize + 8];
  buffer[kZynPathBufferSize] = L'#';
  EXPECT_TRUE(zynpath(0, buffer)) << "the search path could be read";
  EXPECT_EQ(std::wstring(buffer), L"") << "a cut folder would name another place";
  EXPECT_EQ(buffer[kZynPathBufferSize], L'#') << "nothing is written beyond the buffer";
}

TEST(GetPfxl, ListsEverySearchPathEntry) {
  DriveHost host({"C:\\R\\sys", "C:\\R\\sys1", "/x/y"});
  EXPECT_EQ(host.eval("(getpfxl)"), R"(("C:\\R\\sys" "C:\\R\\sys1" "Z:\\x\\y"))")
      << "split at \";\", the empty piece after the last dropped";
  EXPECT_EQ(host.printed(), "");
}

}  // namespace
