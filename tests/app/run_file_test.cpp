// zyn3 run on what is not a LISP file: a clear message and exit status 2, never a crash or a
// read that never ends.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "test_support.h"

namespace zyn::test {
namespace {

struct Case {
  const char* path;
  const char* message;
  const char* reason;
};

TEST(RunFile, RefusesWhatIsNoFile) {
  TempDir dir;
  const Case cases[] = {
      {"missing.lsp", "cannot open", "a file that is not there"},
      {".", "it is a folder", "a folder"},
      {"/dev/zero", "it is not a plain file", "a device that never ends"},
  };
  for (const auto& c : cases) {
    std::string command = "cd '" + dir.path().string() + "' && '" ZYN3_PATH "' run '" + c.path +
                          "' < /dev/null > out.txt 2> err.txt";
    int rc = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 2) << c.reason;
    EXPECT_NE(readFile(dir / "err.txt").find(c.message), std::string::npos) << c.reason << ": " << readFile(dir / "err.txt");
  }
}

TEST(Options, AnUnknownCodePageIsRefusedAtStart) {
  TempDir dir;
  std::string command = "cd '" + dir.path().string() + "' && '" ZYN3_PATH "' --codepage NOPE eval 1 < /dev/null > out.txt 2> err.txt";
  int rc = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 2);
  EXPECT_NE(readFile(dir / "err.txt").find("NOPE"), std::string::npos) << "the message names it";
  EXPECT_EQ(readFile(dir / "out.txt"), "") << "nothing runs";
}

}  // namespace
}  // namespace zyn::test
