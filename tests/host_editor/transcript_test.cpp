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

// A recurring line (a prompt asked again and again) comes back in its place among the others,
// each time with its own prefix and text, also once there are more distinct ones than are kept
// apart.
TEST(Transcript, RecurringLinesComeBackInTheirPlace) {
  zyn::Transcript t;
  t.recordRecurring("prompt:", L"Specify first point: ");
  t.recordPoint("cmd:", 1, 2, 0);
  t.recordRecurring("prompt:", L"墙体: ");
  t.record("cmd:", std::wstring_view(L""));
  t.recordRecurring("out:", L"Specify first point: ");  // the same text under another prefix
  t.recordRecurring("prompt:", L"Specify first point: ");
  EXPECT_EQ(t.lines(), (Lines{"prompt: Specify first point: ", "cmd: 1,2,0", "prompt: 墙体: ", "cmd: ",
                              "out: Specify first point: ", "prompt: Specify first point: "}));
  Lines expected;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 300; ++i) {
      const std::wstring text = L"Radius <" + std::to_wstring(i) + L">: ";
      t.recordRecurring("prompt:", text);
      expected.push_back("prompt: Radius <" + std::to_string(i) + ">: ");
      t.record("cmd:", std::wstring_view(L"x"));
      expected.push_back("cmd: x");
    }
  }
  const Lines all = t.lines();
  ASSERT_EQ(all.size(), 6 + expected.size());
  EXPECT_EQ(Lines(all.begin() + 6, all.end()), expected);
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
    t.recordRecurring("prompt:", L"Next: ");
    t.recordRecurring("prompt:", L"Next: ");
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "cmd: 墙\ncmd: 0.5,0,0\nout: done\nprompt: Next: \nprompt: Next: \n")
        << "written through before anyone reads the lines";
    EXPECT_EQ(t.lines(), (Lines{"cmd: 墙", "cmd: 0.5,0,0", "out: done", "prompt: Next: ", "prompt: Next: "}))
        << "and kept in memory too";
  }
  std::filesystem::remove(file);
}

}  // namespace
