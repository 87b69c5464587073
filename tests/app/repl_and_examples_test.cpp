// zyn3 as a person runs it: the REPL fed through its standard input, and the examples a new
// user runs first.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace zyn::test {
namespace {

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// Runs zyn3 with the arguments (already quoted for the shell) and the given standard input.
ProgramRun runZyn3(const std::string& args, const std::string& input) {
  TempDir dir;
  dir.write("in.txt", input);
  std::string command = "cd '" + dir.path().string() + "' && '" ZYN3_PATH "' " + args + " < in.txt > out.txt 2> err.txt";
  ProgramRun r;
  int rc = std::system(command.c_str());
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = readFile(dir / "out.txt");
  r.err = readFile(dir / "err.txt");
  return r;
}

TEST(Repl, TakesExpressionsOverSeveralLinesCommandsAndRequests) {
  ProgramRun r = runZyn3("repl",
                  "(+ 1 2)\n"
                  "(setq a\n 5)\n"          // an open parenthesis asks for more
                  "!a\n"                    // !name shows a value
                  "(getstring \"\\nName: \")\n"
                  "Alice\n"                 // the request reads the next line of the terminal
                  "frob\n"                  // a word is a command
                  "(car 1)\n"               // an error is reported and the REPL goes on
                  "_QUIT\n"                 // QUIT ends it, with or without the prefix
                  "(princ \"never\")\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Command: 3\n"
            "Command: (_> 5\n"
            "Command: 5\n"
            "Command: Name: \"Alice\"\n"
            "Command: Unknown command \"FROB\".  Press F1 for help.\n"
            "Command: Command: ");
  EXPECT_EQ(r.err, "; error: bad argument type: consp 1\n");
}

TEST(Repl, BlockCommentsAndLispCommands) {
  ProgramRun r = runZyn3("repl",
                         "(list 1 ;| a comment |; 2)\n"  // a block comment closed on its line
                         "(list 3 ;| one\nmore |; 4)\n"  // and one that goes on to the next
                         "(defun c:hi () (princ \"HI\") (princ))\n"
                         "hi\n");                          // C:HI is the command HI
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Command: (1 2)\nCommand: (_> (3 4)\nCommand: C:HI\nCommand: HI\nCommand: \n");
}

TEST(Repl, TheEndOfInputCancelsARequestAndEndsTheRepl) {
  ProgramRun r = runZyn3("repl", "(getint \"Count: \")\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Command: Count: *Cancel*\nCommand: \n");
  EXPECT_EQ(r.err, "; error: Function cancelled\n");
}

TEST(Repl, AScriptAnswersBeforeTheTerminal) {
  TempDir dir;
  std::filesystem::path script = dir.write("answers.txt", "from the script\n");
  ProgramRun r = runZyn3("--input '" + script.string() + "' repl", "(getstring T \"A: \")\n(getstring T \"B: \")\ntyped\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Command: A: from the script\n\"from the script\"\nCommand: B: \"typed\"\nCommand: \n");
}

TEST(Examples, TheTourRunsToItsEnd) {
  ProgramRun r = runZyn3("run '" ZYN_SOURCE_DIR "/examples/tour.lsp'", "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("(kx_strlen \"中文字\"): 3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the lines read back from the GBK file: (\"墙体\" \"门窗\" \"标注\")"), std::string::npos);
  EXPECT_NE(r.out.find("That was the tour."), std::string::npos);
}

TEST(Examples, AskRunsOnItsAnswers) {
  ProgramRun r = runZyn3("--input '" ZYN_SOURCE_DIR "/examples/ask.input' run '" ZYN_SOURCE_DIR "/examples/ask.lsp'", "");
  EXPECT_EQ(r.status, 0) << r.err;
  // roof is no keyword, 0 is refused by initget 6 and "three" is no integer: each is asked again.
  EXPECT_NE(r.out.find("Invalid option keyword."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Value must be positive and nonzero."), std::string::npos);
  EXPECT_NE(r.out.find("Requires an integer value."), std::string::npos);
  EXPECT_NE(r.out.find("李工 (Li Gong) draws 3 Window(s) at scale 1.00."), std::string::npos);
}

}  // namespace
}  // namespace zyn::test
