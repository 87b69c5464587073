// The transcript: lines in the order they were recorded, whatever their kind, in UTF-8.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/transcript.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Transcript, LinesOfEveryKindStayInOrder) {
  zyn::Transcript t;
  t.record("cmd:", std::wstring_view(L"line"));
  t.recordPoint("cmd:", 1, 2.5, 0);
  t.record("out:", std::string_view("narrow text"));
  t.record("prompt:", std::wstring_view(L"墙体: "));
  t.recordPoint("cmd:", -0.125, 1e21, 3);
  EXPECT_EQ(t.lines(), (Lines{"cmd: line", "cmd: 1,2.5,0", "out: narrow text", "prompt: 墙体: ", "cmd: -0.125,1e+21,3"}))
      << "a point in the shortest digits that read back as each number; wide text as UTF-8";
}

TEST(Transcript, LinesRecordedAfterAReadingFollowTheOnesBefore) {
  zyn::Transcript t;
  t.record("cmd:", std::wstring_view(L"a"));
  ASSERT_EQ(t.lines(), (Lines{"cmd: a"}));
  t.recordPoint("cmd:", 4, 5, 6);
  t.record("out:", std::string_view("b"));
  EXPECT_EQ(t.lines(), (Lines{"cmd: a", "cmd: 4,5,6", "out: b"}));
  EXPECT_EQ(t.lines().size(), 3u) << "reading again adds nothing";
  t.clear();
  EXPECT_TRUE(t.lines().empty());
  t.record("cmd:", std::wstring_view(L""));
  EXPECT_EQ(t.lines(), (Lines{"cmd: "})) << "an empty answer (Enter) is a line of its own";
}

TEST(Transcript, AFileGetsEachLineAsItIsRecorded) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zyn3-transcript-" + std::to_string(::getpid()) + ".txt");
  {
    zyn::Transcript t;
    ASSERT_TRUE(t.openFile(file.string()));
    t.record("cmd:", std::wstring_view(L"墙"));
    t.recordPoint("cmd:", 0.5, 0, 0);
    t.record("out:", std::string_view("done"));
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "cmd: 墙\ncmd: 0.5,0,0\nout: done\n") << "written through before anyone reads the lines";
    EXPECT_EQ(t.lines(), (Lines{"cmd: 墙", "cmd: 0.5,0,0", "out: done"})) << "and kept in memory too";
  }
  std::filesystem::remove(file);
}

}  // namespace
