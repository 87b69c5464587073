// The SIGINT handler. A signal reaches the process, not a host: its flag and count are the
// process's, and the one host of the program is handed the flag when it is made.
#include "app/break_signal.h"

#include <csignal>

namespace zyn::app {

namespace {

std::atomic<bool> requested{false};
volatile std::sig_atomic_t interrupts = 0;
volatile std::sig_atomic_t programMode = 0;

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

extern "C" void onInterrupt(int) {
  if (programMode != 0 && interrupts > 0) {
    // The program did not stop at the first break: the second ends the process as Ctrl-C does.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    return;
  }
  interrupts = interrupts + 1;
  requested.store(true);
}

}  // namespace

void installBreakHandler(BreakMode mode) {
  programMode = mode == BreakMode::Program ? 1 : 0;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  // Reads restart: whatever waits looks at the flag itself.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

std::atomic<bool>& breakRequest() { return requested; }

bool takeBreak() { return requested.exchange(false); }

bool breakSeen() { return interrupts > 0; }

}  // namespace zyn::app
