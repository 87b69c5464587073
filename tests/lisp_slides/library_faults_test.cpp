// Every library edit made to fail at each write, at the flush and at the rename in turn: the
// library stays byte for byte as it was and no temporary file is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/replacement_faults.h"
#include "slide_test_files.h"
#include "test_support.h"

namespace {

using slides_test::lispPath;
using slides_test::slideOf;

std::map<std::string, std::string> folderContents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), dir).string()] = zyn::test::readFile(entry.path());
  return files;
}

// Names and sizes, for a message that stays readable.
std::string describe(const std::map<std::string, std::string>& files) {
  std::string text;
  for (const auto& [name, bytes] : files) text += name + " (" + std::to_string(bytes.size()) + " bytes) ";
  return text;
}

struct Operation {
  const char* name;
  // Makes the files the call starts from, in the folder.
  std::function<void(const std::filesystem::path&)> setUp;
  // The call, given the folder.
  std::function<std::string(const std::filesystem::path&)> call;
  // Whether a result other than nil means the edit was made; the merge lists a slide it could
  // not take up as well.
  bool resultShowsSuccess = true;
  // The writes the call makes at least, each of which is made to fail in turn.
  std::size_t leastWrites = 2;
};

void makeThreeSlideLibrary(const std::filesystem::path& dir) {
  slides_test::writeBytes(dir / "lib.SLB", slides_test::libraryBytes({{"XA1", "31111111111111", slideOf(1, 30)},
                                                                         {"XA2", "32222222222222", slideOf(2, 900)},
                                                                         {"XB1", "33333333333333", slideOf(3, 20)}}));
  slides_test::writeBytes(dir / "XA2.SLD", slideOf(9, 1500));  // 12 kB: more than two copy blocks
  slides_test::writeBytes(dir / "XA9.SLD", slideOf(8, 700));
}

const Operation kOperations[] = {
    {"put into a new library",
     [](const std::filesystem::path& dir) { slides_test::writeBytes(dir / "XA9.SLD", slideOf(8, 700)); },
     [](const std::filesystem::path& dir) { return "(chslb 1 " + lispPath(dir / "lib") + " " + lispPath(dir / "xa9") + ")"; }},
    {"put a new name", makeThreeSlideLibrary,
     [](const std::filesystem::path& dir) { return "(chslb 1 " + lispPath(dir / "lib") + " " + lispPath(dir / "xa9") + ")"; }},
    {"replace", makeThreeSlideLibrary,
     [](const std::filesystem::path& dir) { return "(chslb 1 " + lispPath(dir / "lib") + " " + lispPath(dir / "xa2") + ")"; }},
    {"put under letters", makeThreeSlideLibrary,
     [](const std::filesystem::path& dir) { return "(chslb 3 " + lispPath(dir / "lib") + " " + lispPath(dir / "xa2") + ")"; }},
    {"delete", makeThreeSlideLibrary,
     [](const std::filesystem::path& dir) { return "(chslb 2 " + lispPath(dir / "lib") + " " + lispPath(dir / "xa1") + ")"; }},
    {"remove a category",
     [](const std::filesystem::path& dir) {
       makeThreeSlideLibrary(dir);
       slides_test::writeBytes(dir / "XA1.DWG", "drawing one");
       slides_test::writeBytes(dir / "XA2.DWG", "drawing two");
     },
     [](const std::filesystem::path& dir) {
       return "(rxsld \"" + dir.string() + "/\" " + lispPath(dir / "lib") + " \"XA\")";
     }},
    {"extract over an existing slide file", makeThreeSlideLibrary,
     [](const std::filesystem::path& dir) { return "(slb_sld " + lispPath(dir / "lib") + " " + lispPath(dir / "xa2") + ")"; },
     // The slide file is the one copy of the slide's bytes.
     true, 1},
    {"merge a block library",
     [](const std::filesystem::path& dir) {
       std::filesystem::create_directories(dir / "to");
       std::filesystem::create_directories(dir / "from");
       slides_test::writeBytes(dir / "to" / "ZYN.SLB",
                               slides_test::libraryBytes({{"XA1", "31111111111111", slideOf(1, 30)}}));
       slides_test::writeBytes(dir / "from" / "ZYN.SLB",
                               slides_test::libraryBytes({{"YA4", "34444444444444", slideOf(4, 900)}}));
       slides_test::writeBytes(dir / "from" / "YA4.DWG", "the drawing of YA4");
     },
     [](const std::filesystem::path& dir) {
       return "(blmerge \"" + (dir / "to").string() + "/\" \"" + (dir / "from").string() + "/\")";
     },
     false},
};

class LibraryFaults : public ::testing::TestWithParam<Operation> {};

TEST_P(LibraryFaults, EachFailingStepLeavesTheFilesAsTheyWere) {
  const Operation& op = GetParam();
  zyn::test::ModuleHost host;

  // Without faults the call changes something: this is what each fault must prevent.
  std::map<std::string, std::string> unchanged, changed;
  {
    zyn::test::TempDir dir;
    op.setUp(dir.path());
    unchanged = folderContents(dir.path());
    const std::string printed = host.eval1(op.call(dir.path()));
    ASSERT_NE(printed, "nil") << op.name << " succeeds without faults";
    ASSERT_EQ(printed.rfind("!error", 0), std::string::npos) << printed;
    changed = folderContents(dir.path());
    ASSERT_FALSE(changed == unchanged) << op.name;
  }

  std::vector<zyn::platform::ReplacementFaults> faults;
  for (std::size_t write = 1; write <= 64; ++write) faults.push_back({write, false, false});
  faults.push_back({0, true, false});
  faults.push_back({0, false, true});
  std::size_t writesThatFailed = 0;
  for (const auto& fault : faults) {
    zyn::test::TempDir dir;
    op.setUp(dir.path());
    host.host().platformSettings().replacementFaults = fault;
    const std::string printed = host.eval1(op.call(dir.path()));
    host.host().platformSettings().replacementFaults = {};
    const auto after = folderContents(dir.path());
    const std::string what = std::string(op.name) + ", write " + std::to_string(fault.failingWrite) +
                             (fault.failFlush ? ", flush" : "") + (fault.failRename ? ", rename" : "");
    // A write beyond the last one of the edit is no fault: the edit then succeeds as a whole.
    const bool made = op.resultShowsSuccess ? printed != "nil" : after == changed;
    if (fault.failingWrite != 0 && made) {
      EXPECT_EQ(describe(after), describe(changed)) << what;
      break;
    }
    if (fault.failingWrite != 0) ++writesThatFailed;
    if (op.resultShowsSuccess) {
      EXPECT_EQ(printed, "nil") << what << ": the failure shows as nil";
    }
    EXPECT_TRUE(after == unchanged) << what << ": every file as it was and no temporary file, but the folder holds "
                                    << describe(after) << "instead of " << describe(unchanged);
  }
  EXPECT_GE(writesThatFailed, op.leastWrites) << op.name << ": each of the edit's writes was made to fail";
}

INSTANTIATE_TEST_SUITE_P(Edits, LibraryFaults, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
