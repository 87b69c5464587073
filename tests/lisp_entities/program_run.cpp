// zyn3 run as a program in a folder (see program_run.h).
#include "program_run.h"

#include <sys/wait.h>

#include <cstdlib>

namespace zyn::test {

ProgramRun runZyn3In(const TempDir& dir, const std::string& args) {
  const std::string command =
      "cd '" + dir.path().string() + "' && '" ZYN3_PATH "' " + args + " < /dev/null > out.txt 2> err.txt";
  const int rc = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  run.out = readFile(dir / "out.txt");
  run.err = readFile(dir / "err.txt");
  return run;
}

}  // namespace zyn::test
