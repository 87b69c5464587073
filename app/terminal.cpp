// Reading lines from the terminal.
#include "app/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/break_signal.h"

#ifdef ZYN_HAVE_READLINE
#include <readline/history.h>
#include <readline/readline.h>
#endif

namespace zyn::app {

namespace {

constexpr int kBreakPollMs = 100;

// What the host shows for a prompt left with Ctrl-C (Esc on the real host).
void showCancel() { std::cout << "*Cancel*\n" << std::flush; }

#ifdef ZYN_HAVE_READLINE
// readline's callback interface, so that a Ctrl-C seen while waiting for a key can drop the
// line: the blocking readline() would go on reading it. readline calls back with
// no context of ours, so the line it hands over waits here.
struct Typed {
  bool done = false;
  std::optional<std::string> line;  // empty at the end of input
};
Typed* typed = nullptr;

extern "C" void onTypedLine(char* text) {
  typed->done = true;
  if (text != nullptr) {
    typed->line = text;
    if (*text != '\0') add_history(text);
    std::free(text);
  }
  rl_callback_handler_remove();
}

TerminalRead readWithReadline(const std::string& prompt, std::string& line) {
  rl_catch_signals = 0;  // Ctrl-C is the break handler's, seen here through the flag
  Typed state;
  typed = &state;
  rl_callback_handler_install(prompt.c_str(), onTypedLine);
  while (!state.done) {
    if (takeBreak()) {
      rl_free_line_state();
      rl_callback_sigcleanup();
      rl_callback_handler_remove();
      std::cout << "\n";
      showCancel();
      typed = nullptr;
      return TerminalRead::Interrupted;
    }
    // The signal may be taken by another thread (evaluation runs on a thread of its own), so the
    // wait does not count on being interrupted: it looks at the flag every tenth of a second.
    pollfd key{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&key, 1, kBreakPollMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      rl_callback_handler_remove();
      break;
    }
    rl_callback_read_char();
  }
  typed = nullptr;
  if (!state.line) return TerminalRead::End;
  line = *state.line;
  return TerminalRead::Line;
}
#endif

}  // namespace

bool stdinIsTerminal() { return isatty(STDIN_FILENO) != 0; }

TerminalRead readTerminalPrompt(const std::string& prompt, std::string& line) {
#ifdef ZYN_HAVE_READLINE
  if (stdinIsTerminal()) return readWithReadline(prompt, line);
#endif
  std::cout << prompt << std::flush;
  if (!std::getline(std::cin, line)) return TerminalRead::End;
  // Reads restart after a Ctrl-C: the line it came during is the one dropped.
  if (takeBreak()) {
    showCancel();
    return TerminalRead::Interrupted;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return TerminalRead::Line;
}

bool readTerminalLine(const std::string& prompt, std::string& line) {
  switch (readTerminalPrompt(prompt, line)) {
    case TerminalRead::Line: return true;
    case TerminalRead::End: return false;
    case TerminalRead::Interrupted:
      line = "*cancel*";
      return true;
  }
  return false;
}

}  // namespace zyn::app
