// Atomic replacement: the old file survives every failing step byte for byte, and no temporary
// file is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "acfileio.h"
#include "acfsreplace.h"
#include "platform/replacement.h"
#include "platform/platform_settings.h"
#include "platform_test_support.h"

namespace zyn::test {
namespace {

namespace fs = std::filesystem;
using platform::FileReplacement;
using platform::ReplacementFaults;

// Settings whose replacements meet the faults; no host holds them.
platform::PlatformSettings withFaults(const ReplacementFaults& faults) {
  platform::PlatformSettings settings;
  settings.replacementFaults = faults;
  return settings;
}
const platform::PlatformSettings kNoFaults;

class Replacement : public ::testing::Test {
 protected:
  void SetUp() override { target = dir.write("library.slb", oldContent); }
  // Writes the new content in kChunks calls and commits; false at the first failing step.
  bool replace(FileReplacement& out) {
    if (!out.open(target.string())) return false;
    for (int i = 0; i < kChunks; ++i) {
      std::string chunk = "chunk " + std::to_string(i) + "\n";
      if (!out.write(chunk.data(), chunk.size())) return false;
    }
    return out.commit();
  }
  void expectOldFileAloneInItsFolder(const std::string& reason) {
    EXPECT_EQ(readFile(target), oldContent) << reason;
    EXPECT_EQ(entryNames(dir.path()), std::set<std::string>{"library.slb"}) << reason << ": no temporary file";
  }
  static constexpr int kChunks = 5;
  const std::string oldContent = std::string("old\0bytes\r\n", 11);
  TempDir dir;
  fs::path target;
};

TEST_F(Replacement, CommitReplacesTheWholeFile) {
  FileReplacement out(kNoFaults);
  ASSERT_TRUE(replace(out)) << out.error();
  EXPECT_EQ(readFile(target), "chunk 0\nchunk 1\nchunk 2\nchunk 3\nchunk 4\n");
  EXPECT_EQ(entryNames(dir.path()), std::set<std::string>{"library.slb"});
}

TEST_F(Replacement, EveryFailingWriteLeavesTheOldFile) {
  for (std::size_t failing = 1; failing <= kChunks; ++failing) {
    FileReplacement out(withFaults({failing, false, false}));
    EXPECT_FALSE(replace(out)) << "write " << failing;
    EXPECT_FALSE(out.isOpen());
    EXPECT_FALSE(out.error().empty());
    expectOldFileAloneInItsFolder("write " + std::to_string(failing) + " failed");
  }
}

ReplacementFaults faultAt(std::size_t write, void (*set)(ReplacementFaults&) = nullptr) {
  ReplacementFaults f;
  f.failingWrite = write;
  if (set) set(f);
  return f;
}

// Each step the hook can fail, in the order commit meets them. A failure before the rename
// leaves the old file byte for byte and no temporary file; the folder sync comes after the
// rename, so the new content stays in place and commit says its durability is not assured.
TEST_F(Replacement, EveryFailingStepIsReportedAndLeavesNoTemporaryFile) {
  const std::string io = std::strerror(EIO);
  const std::string temporary = (dir / ".library.slb.").string();  // the temporary file's name begins so
  const std::string newContent = "chunk 0\nchunk 1\nchunk 2\nchunk 3\nchunk 4\n";
  struct Case {
    const char* step;
    ReplacementFaults faults;
    std::string errorStart;  // the message names the step and the file it was working on
    bool newContentInPlace;
  } cases[] = {
      {"create", faultAt(0, [](ReplacementFaults& f) { f.failCreate = true; }),
       "cannot create a temporary file beside " + target.string() + ": " + io, false},
      {"the third write", faultAt(3), "cannot write " + temporary, false},
      {"flush", faultAt(0, [](ReplacementFaults& f) { f.failFlush = true; }), "cannot flush " + temporary, false},
      {"close", faultAt(0, [](ReplacementFaults& f) { f.failClose = true; }), "cannot close " + temporary, false},
      {"rename", faultAt(0, [](ReplacementFaults& f) { f.failRename = true; }),
       "cannot rename over the target " + temporary, false},
      {"folder sync", faultAt(0, [](ReplacementFaults& f) { f.failFolderSync = true; }),
       "the new content of " + target.string() + " is in place, but its folder " + dir.path().string() +
           " could not be synced, so it may not survive a power failure: " + io,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    dir.write("library.slb", oldContent);
    FileReplacement out(withFaults(c.faults));
    EXPECT_FALSE(replace(out));
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.error().rfind(c.errorStart, 0), 0u) << out.error();
    EXPECT_EQ(out.error().substr(out.error().size() - io.size()), io) << "EIO, as a failing device gives";
    EXPECT_EQ(errno, EIO);
    if (c.newContentInPlace) {
      EXPECT_EQ(readFile(target), newContent) << "the rename is not undone";
      EXPECT_EQ(entryNames(dir.path()), std::set<std::string>{"library.slb"}) << "no temporary file";
    } else {
      expectOldFileAloneInItsFolder(std::string(c.step) + " failed");
    }
  }
}

// A range of an open file, taken from the position its stream has (behind what the stream read
// ahead), lands between the writes around it; the stream goes on behind the range.
TEST_F(Replacement, AppendFromCopiesARangeOfAnOpenFileInOrder) {
  std::string source;
  for (int i = 0; i < 30000; ++i) source += static_cast<char>('a' + i % 26);
  const fs::path from = dir.write("source.bin", source);
  std::FILE* in = std::fopen(from.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char skipped[10];
  ASSERT_EQ(std::fread(skipped, 1, sizeof skipped, in), sizeof skipped);  // the stream has read ahead
  struct Step {
    std::uint64_t count;
    std::uint64_t copied;  // what is there from the position on
  } steps[] = {{20000, 20000}, {0, 0}, {50000, 9990}, {5, 0}};  // the third runs into the end
  FileReplacement out(kNoFaults);
  ASSERT_TRUE(out.open(target.string()));
  std::string expected;
  std::uint64_t position = 10;
  for (const Step& step : steps) {
    ASSERT_TRUE(out.write("<", 1));
    std::uint64_t copied = 99;
    ASSERT_TRUE(out.appendFrom(in, step.count, &copied)) << out.error();
    EXPECT_EQ(copied, step.copied) << "count " << step.count;
    expected += "<" + source.substr(position, step.copied);
    position += step.copied;
    EXPECT_EQ(static_cast<std::uint64_t>(std::ftell(in)), position) << "the stream is behind the range";
  }
  ASSERT_TRUE(out.write(">", 1));
  std::fclose(in);
  ASSERT_TRUE(out.commit()) << out.error();
  EXPECT_EQ(readFile(target), expected + ">");
}

// The copy lands the same whether the bytes keep their place within a page (copied by the
// kernel) or move within it (copied through blocks), also over more than one block.
TEST_F(Replacement, AppendFromCopiesBytesThatMoveWithinAPage) {
  std::string source;
  for (int i = 0; i < 2600000; ++i) source += static_cast<char>((i * 7 + i / 4096) % 251);
  const fs::path from = dir.write("source.bin", source);
  struct Case {
    std::size_t start;   // where the range begins in the source
    std::size_t before;  // bytes written to the replacement ahead of it
    const char* what;
  } cases[] = {
      {0, 0, "the same offsets"},
      {100, 100, "the same offset within a page"},
      {0, 36, "moved on by one library entry"},
      {5000, 1, "moved back within the page"},
  };
  for (const Case& c : cases) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(std::fseek(in, static_cast<long>(c.start), SEEK_SET), 0);
    FileReplacement out(kNoFaults);
    ASSERT_TRUE(out.open(target.string()));
    const std::string head(c.before, 'h');
    ASSERT_TRUE(out.write(head.data(), head.size()));
    std::uint64_t copied = 0;
    ASSERT_TRUE(out.appendFrom(in, 0xFFFFFFFF, &copied)) << out.error();
    std::fclose(in);
    EXPECT_EQ(copied, source.size() - c.start) << c.what << ": the copy runs to the end of the source";
    ASSERT_TRUE(out.commit()) << out.error();
    EXPECT_TRUE(readFile(target) == head + source.substr(c.start)) << c.what;
  }
}

// A copy from an open file counts as one write of the fault hook; failing it leaves the old file.
TEST_F(Replacement, AFailingAppendFromLeavesTheOldFile) {
  const fs::path from = dir.write("source.bin", std::string(12000, 'x'));
  for (std::size_t failing = 1; failing <= 3; ++failing) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    FileReplacement out(withFaults({failing, false, false}));
    ASSERT_TRUE(out.open(target.string()));
    std::uint64_t copied = 0;
    const bool done = out.write("head", 4) && out.appendFrom(in, 0xFFFFFFFF, &copied) && out.write("tail", 4);
    std::fclose(in);
    EXPECT_FALSE(done) << "step " << failing;
    EXPECT_FALSE(out.isOpen());
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(readFile(target), oldContent) << "step " << failing;
  }
}

// A file opened only for writing cannot be read: the copy fails and the replacement is over.
TEST_F(Replacement, AppendFromAnUnreadableFileFails) {
  const fs::path from = dir.write("source.bin", "some bytes");
  std::FILE* in = std::fopen(from.c_str(), "ab");
  ASSERT_NE(in, nullptr);
  FileReplacement out(kNoFaults);
  ASSERT_TRUE(out.open(target.string()));
  std::uint64_t copied = 0;
  EXPECT_FALSE(out.appendFrom(in, 100, &copied));
  std::fclose(in);
  EXPECT_FALSE(out.isOpen());
  EXPECT_EQ(out.error().rfind("cannot read the file copied into ", 0), 0u) << out.error();
  EXPECT_EQ(copied, 0u);
  EXPECT_EQ(readFile(target), oldContent);
}

TEST_F(Replacement, AFailingCreateOfANewTargetLeavesNothing) {
  FileReplacement out(withFaults(faultAt(0, [](ReplacementFaults& f) { f.failCreate = true; })));
  EXPECT_FALSE(out.open((dir / "new.dat").string()));
  EXPECT_FALSE(out.write("n", 1)) << "nothing to write to";
  EXPECT_FALSE(out.commit());
  expectOldFileAloneInItsFolder("no new file, no temporary file");
}

TEST_F(Replacement, AbortAndDestructionWithoutCommitLeaveTheOldFile) {
  {
    FileReplacement out(kNoFaults);
    ASSERT_TRUE(out.open(target.string()));
    ASSERT_TRUE(out.write("new", 3));
    EXPECT_EQ(entryNames(dir.path()).size(), 2u) << "the temporary file lies beside the target";
  }
  expectOldFileAloneInItsFolder("destroyed without commit");
  FileReplacement out(kNoFaults);
  ASSERT_TRUE(out.open(target.string()));
  ASSERT_TRUE(out.write("new", 3));
  out.abort();
  EXPECT_FALSE(out.write("more", 4)) << "nothing after an abort";
  EXPECT_FALSE(out.commit());
  expectOldFileAloneInItsFolder("aborted");
}

TEST_F(Replacement, ANewTargetIsCreatedAndPermissionsAreKept) {
  FileReplacement fresh(kNoFaults);
  ASSERT_TRUE(fresh.open((dir / "new.dat").string()));
  ASSERT_TRUE(fresh.write("n", 1));
  ASSERT_TRUE(fresh.commit());
  EXPECT_EQ(readFile(dir / "new.dat"), "n");

  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  FileReplacement out(kNoFaults);
  ASSERT_TRUE(replace(out));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Replacement, ALinkedTargetStaysALink) {
  fs::create_symlink(target, dir / "link.slb");
  FileReplacement out(kNoFaults);
  ASSERT_TRUE(out.open((dir / "link.slb").string()));
  ASSERT_TRUE(out.write("via link", 8));
  ASSERT_TRUE(out.commit());
  EXPECT_TRUE(fs::is_symlink(dir / "link.slb"));
  EXPECT_EQ(readFile(target), "via link") << "the file the link points to is replaced";
}

TEST_F(Replacement, AFolderIsNeverReplaced) {
  fs::create_directory(dir / "folder");
  FileReplacement out(kNoFaults);
  EXPECT_FALSE(out.open((dir / "folder").string()));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(Replacement, AFailedCopyLeavesTheOldFile) {
  auto host = hostWithDriveC(dir.path());
  dir.write("source.slb", "new content");
  for (ReplacementFaults fault : {faultAt(0, [](ReplacementFaults& f) { f.failCreate = true; }), faultAt(1),
                                  faultAt(0, [](ReplacementFaults& f) { f.failFlush = true; }),
                                  faultAt(0, [](ReplacementFaults& f) { f.failClose = true; }),
                                  faultAt(0, [](ReplacementFaults& f) { f.failRename = true; })}) {
    host->platformSettings().replacementFaults = fault;
    EXPECT_FALSE(acfsCopy(L"C:\\source.slb", L"C:\\library.slb"));
    EXPECT_EQ(readFile(target), oldContent) << "a copy over a file rewrites it through the replacement";
    EXPECT_EQ(entryNames(dir.path()), (std::set<std::string>{"library.slb", "source.slb"}));
  }
}

TEST_F(Replacement, TheModulesHelperMapsPathsAndHonoursTheHook) {
  auto host = hostWithDriveC(dir.path());
  {
    host->platformSettings().replacementFaults = {2, false, false};
    AcfsReplacement out;
    ASSERT_TRUE(out.open(L"c:\\LIBRARY.SLB")) << "the existing file, in another case";
    EXPECT_TRUE(out.write("a", 1));
    EXPECT_FALSE(out.write("b", 1));
    EXPECT_FALSE(out.commit());
    expectOldFileAloneInItsFolder("the module's second write failed");
    host->platformSettings().replacementFaults = {};
  }
  EXPECT_TRUE(acfsReplaceFile(L"C:\\library.slb", "whole", 5));
  EXPECT_EQ(readFile(target), "whole");
  AcfsReplacement narrow;
  ASSERT_TRUE(narrow.open("C:\\Library.slb"));
  EXPECT_TRUE(narrow.write("n", 1));
  EXPECT_TRUE(narrow.commit());
  EXPECT_EQ(readFile(target), "n");
  EXPECT_EQ(entryNames(dir.path()), std::set<std::string>{"library.slb"});
  AcfsReplacement unmapped;
  EXPECT_FALSE(unmapped.open(L"D:\\x.slb"));
}

}  // namespace
}  // namespace zyn::test
