// fdfiles: which entries are listed, how names are cut, and the sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files_host.h"

namespace {

namespace fs = std::filesystem;
using files_test::DriveHost;

// C:\X with two files, an extensionless file and a subfolder. The host's search lists
// "." and ".." first and the rest by name, letter case ignored.
void makeFolder(DriveHost& host) {
  host.write("X/A1.dwg", std::string(1024, 'a'));
  host.write("X/b2.DWG", std::string(7, 'b'));
  host.write("X/readme", "r");
  fs::create_directory(host / "X" / "Sub.dwg");
}

struct ListingCase {
  const char* call;
  const char* expected;
  const char* reason;
};

TEST(FolderListing, FollowsTheArgumentForms) {
  DriveHost host;
  makeFolder(host);
  const ListingCase cases[] = {
      {R"((fdfiles "C:\\X\\*.*"))", R"(("A1.dwg" "b2.DWG" "readme"))",
       "n defaults to -1: folders, the folder itself and its parent among them, are skipped"},
      {R"((fdfiles "C:\\X\\*.*" 0))", R"(("." ".." "A1.dwg" "b2.DWG" "readme" "Sub.dwg"))",
       "n = 0 lists every entry as the Windows search gives them, \".\" and \"..\" first"},
      {R"((fdfiles "C:\\X\\*.dwg" 4 T))", R"((("A1" 1024.0) ("b2" 7.0)))",
       "four characters dropped, each with its size as a real; the folder Sub.dwg is skipped"},
      {R"((fdfiles "C:\\X\\*.dwg" T))", R"((("A1.dwg" 1024.0) ("b2.DWG" 7.0)))",
       "the flag may follow the pattern directly"},
      {R"((fdfiles "C:\\X\\*.dwg" 4.9))", R"(("A1" "b2"))", "a real is truncated to 4"},
      {R"((fdfiles "C:\\X\\readme" 10))", R"((""))", "a cut longer than the name leaves nothing of it"},
      {R"((fdfiles "C:\\X\\*.dwg" -1 "T"))", R"(("A1.dwg" "b2.DWG"))", "the flag counts only as T"},
      {R"((fdfiles "C:\\X\\A1.*" 0 T))", R"((("A1.dwg" 1024.0)))", "a single entry is still a list of entries"},
      {R"((fdfiles "C:\\X\\*.txt"))", "nil", "nothing matches"},
      {R"((fdfiles "C:\\X\\Sub*"))", "nil", "only a folder matches and it is skipped: an empty list"},
      {R"((fdfiles "C:\\X\\Sub*" 0))", R"(("Sub.dwg"))", "with n = 0 the folder is listed"},
      {R"((fdfiles "C:\\Missing\\*.*"))", "nil", "no such folder"},
      {R"((fdfiles "C:\\X\\readme\\*.*"))", "nil", "a file where a folder is expected"},
      {R"((fdfiles 5))", "nil", "the pattern is not a string"},
  };
  for (const ListingCase& c : cases) EXPECT_EQ(host.eval(c.call), c.expected) << c.call << ": " << c.reason;
}

TEST(FolderListing, TakesAPatternLongerThanTheOldBuffer) {
  DriveHost host;
  std::string folder;
  std::string lispFolder = "C:";
  for (int i = 0; i < 25; ++i) {
    const std::string part = "a-rather-long-folder-" + std::to_string(i);
    folder += part + "/";
    lispFolder += "\\\\" + part;
  }
  host.write(folder + "deep.txt", "12345");
  ASSERT_GT(lispFolder.size(), 500u) << "a pattern well beyond 260 characters";
  EXPECT_EQ(host.eval("(fdfiles \"" + lispFolder + "\\\\*.txt\" 0 T)"), R"((("deep.txt" 5.0)))");
}

}  // namespace
