// Ctrl-C: a SIGINT handler that asks the evaluation in progress to break.
#pragma once

#include <atomic>

namespace zyn::app {

enum class BreakMode {
  Session,  // zyn3 repl: every Ctrl-C breaks what runs, or clears the line typed at a prompt
  Program,  // zyn3 run and eval: the first Ctrl-C breaks the program, a second ends the process
};

void installBreakHandler(BreakMode mode);
// The flag the handler sets; the host's evaluator polls it and clears it as it breaks.
std::atomic<bool>& breakRequest();
// A break asked for and not yet taken: true once, and the flag is cleared.
bool takeBreak();
// Whether any Ctrl-C has come since the handler was installed.
bool breakSeen();

}  // namespace zyn::app
