// zyn3 run as a program in a folder, for the tests that save a drawing and load it again.
#pragma once

#include <string>

#include "test_support.h"

namespace zyn::test {

struct ProgramRun {
  int status = -1;  // the exit status, -1 when it did not exit
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs zyn3 in the folder with the arguments (already quoted for the shell), standard input
// closed.
ProgramRun runZyn3In(const TempDir& dir, const std::string& args);

}  // namespace zyn::test
