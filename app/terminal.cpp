// Reading lines from the terminal.
#include "app/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/break_signal.h"

#ifdef ZYN_HAVE_READLINE
#include <readline/history.h>
#include <readline/readline.h>
#endif

namespace zyn::app {

namespace {

constexpr int kBreakPollMs = 100;
constexpr unsigned char kInterruptKey = 0x03;  // Ctrl-C

// What the host shows for a prompt left with Ctrl-C (Esc on the real host).
void showCancel() { std::cout << "*Cancel*\n" << std::flush; }

#ifdef ZYN_HAVE_READLINE
// readline reads its keys here, so that a Ctrl-C seen while it waits can drop the line: the
// wait looks at the break flag every tenth of a second, since the signal may be taken by
// another thread (evaluation runs on a thread of its own) and leave this wait uninterrupted.
// A Ctrl-C that reaches the terminal as a key, not as the signal, breaks the same way. The
// break ends the line as Enter does, and the line is then dropped.
bool lineInterrupted = false;

extern "C" int breakableGetc(FILE* in) {
  const int fd = fileno(in);
  for (;;) {
    if (takeBreak()) {
      lineInterrupted = true;
      return '\n';
    }
    pollfd key{fd, POLLIN, 0};
    const int ready = poll(&key, 1, kBreakPollMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return EOF;
    if (ready == 0) continue;
    // The interrupt character may wake the wait without leaving a key to read.
    int waiting = 0;
    if (ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0 && !(key.revents & (POLLHUP | POLLERR))) continue;
    unsigned char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n == 1 && c == kInterruptKey) {
      lineInterrupted = true;
      return '\n';
    }
    if (n == 1) return c;
    if (n == 0) return EOF;
    if (errno != EINTR && errno != EAGAIN) return EOF;
  }
}

TerminalRead readWithReadline(const std::string& prompt, std::string& line) {
  rl_catch_signals = 0;  // Ctrl-C is the break handler's, seen here through its flag
  rl_getc_function = breakableGetc;
  lineInterrupted = false;
  char* text = readline(prompt.c_str());
  if (lineInterrupted) {
    std::free(text);
    showCancel();
    return TerminalRead::Interrupted;
  }
  if (text == nullptr) return TerminalRead::End;
  line = text;
  if (!line.empty()) add_history(text);
  std::free(text);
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
