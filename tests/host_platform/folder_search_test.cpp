// The folder search: DOS wildcard rules, order of entries, "." and "..", sizes and folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acfileio.h"
#include "platform/name_match.h"
#include "platform_test_support.h"

namespace zyn::test {
namespace {

namespace fs = std::filesystem;

TEST(DosWildcard, MatchesAsTheSystemSearchDoes) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool matches;
    const char* reason;
  } cases[] = {
      {L"*.*", L"abc", true, "*.* matches a name without a dot"},
      {L"*.*", L"a.b.c", true, "and one with several"},
      {L"*.*", L".", true, "and the folder's own entry"},
      {L"*", L"..", true, "* matches everything"},
      {L"*.dwg", L"A1.DWG", true, "letter case is ignored"},
      {L"*.dwg", L"a.dwgx", false, "the extension must end there"},
      {L"*.dwg", L"x.y.dwg", true, "* runs over earlier dots"},
      {L"a?.txt", L"ab.txt", true, "? is one character"},
      {L"a?.txt", L"a.txt", true, "a ? before a dot may match nothing"},
      {L"a?.txt", L"abc.txt", false, "but never more than one"},
      {L"ab??", L"ab", true, "?s at the end may match nothing"},
      {L"?", L"ab", false, "one ? is at most one character"},
      {L"*.", L"abc", true, "*. matches a name without extension"},
      {L"*.", L"abc.txt", false, "but not one with an extension"},
      {L"abc.", L"ABC", true, "a trailing dot matches the end of the name"},
      {L"*a*", L"BAR", true, "* on both sides"},
      {L"x*y", L"xy", true, "* may match nothing"},
      {L"x*y", L"xay.z", false, "literal end"},
      {L"中*", L"中文.txt", true, "Chinese names"},
      {L"readme", L"README", true, "a plain name in another case"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::matchesDosWildcard(c.pattern, c.name), c.matches)
        << c.reason << ": " << fs::path(c.pattern).string() << " / " << fs::path(c.name).string();
  }
  std::wstring longest(platform::kLongestName, L'*');
  EXPECT_TRUE(platform::matchesDosWildcard(longest, L"a")) << "a pattern as long as a name may be";
  EXPECT_FALSE(platform::matchesDosWildcard(longest + L"*", L"a")) << "a longer one names no entry";
}

struct Found {
  std::wstring name;
  bool isFolder;
  std::uint64_t size;
  bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Found& f) {
  return os << fs::path(f.name).string() << (f.isFolder ? " <dir> " : " ") << f.size;
}

// Every entry of a search, through find-first, find-next and close.
std::vector<Found> findAll(const wchar_t* pattern) {
  std::vector<Found> found;
  AcfsFindData data;
  AcfsFind* search = acfsFindFirst(pattern, &data);
  if (!search) return found;
  do {
    found.push_back({data.name, data.isFolder, data.size});
  } while (acfsFindNext(search, &data));
  acfsFindClose(search);
  return found;
}

class FolderSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("X/A1.dwg", std::string(1024, 'a'));
    dir.write("X/b2.DWG", std::string(10, 'b'));
    dir.write("X/notes.txt", "n");
    fs::create_directory(dir / "X" / "sub");
    host = hostWithDriveC(dir.path());
  }
  TempDir dir;
  std::unique_ptr<Host> host;
};

TEST_F(FolderSearch, ListsDotEntriesFirstThenNamesInCaseInsensitiveOrder) {
  std::vector<Found> expected = {
      {L".", true, 0},  {L"..", true, 0},         {L"A1.dwg", false, 1024},
      {L"b2.DWG", false, 10}, {L"notes.txt", false, 1}, {L"sub", true, 0},
  };
  EXPECT_EQ(findAll(L"C:\\X\\*.*"), expected);
  EXPECT_EQ(findAll(L"c:/x/*"), expected) << "slashes, other case, plain *";
}

TEST_F(FolderSearch, PatternsChooseEntries) {
  EXPECT_EQ(findAll(L"C:\\x\\*.DWG"), (std::vector<Found>{{L"A1.dwg", false, 1024}, {L"b2.DWG", false, 10}}));
  EXPECT_EQ(findAll(L"C:\\X\\?2.dwg"), (std::vector<Found>{{L"b2.DWG", false, 10}}));
  EXPECT_EQ(findAll(L"C:\\X\\NOTES.TXT"), (std::vector<Found>{{L"notes.txt", false, 1}}))
      << "a plain name gives the entry in its own case";
  EXPECT_TRUE(findAll(L"C:\\X\\*.lsp").empty()) << "nothing matches";
  EXPECT_TRUE(findAll(L"C:\\missing\\*.*").empty()) << "no such folder";
  EXPECT_TRUE(findAll(L"C:\\X\\").empty()) << "a folder with a trailing separator names no entry";
}

TEST_F(FolderSearch, ADrivesRootHasNoDotEntries) {
  std::vector<Found> found = findAll(L"C:\\*");
  EXPECT_EQ(found, (std::vector<Found>{{L"X", true, 0}}));
}

TEST_F(FolderSearch, RelativePatternsSearchTheCurrentFolder) {
  CurrentFolderScope cwd(dir / "X");
  EXPECT_EQ(findAll(L"*.txt"), (std::vector<Found>{{L"notes.txt", false, 1}}));
  EXPECT_EQ(findAll(L"sub"), (std::vector<Found>{{L"sub", true, 0}}));
}

TEST_F(FolderSearch, FindNextAfterTheEndAndBadArgumentsFail) {
  AcfsFindData data;
  EXPECT_EQ(acfsFindFirst(nullptr, &data), nullptr);
  EXPECT_EQ(acfsFindFirst(L"C:\\X\\*.txt", nullptr), nullptr);
  AcfsFind* search = acfsFindFirst(L"C:\\X\\*.txt", &data);
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(acfsFindNext(search, &data));
  EXPECT_FALSE(acfsFindNext(search, &data));
  acfsFindClose(search);
  EXPECT_FALSE(acfsFindNext(nullptr, &data));
  acfsFindClose(nullptr);
}

}  // namespace
}  // namespace zyn::test
