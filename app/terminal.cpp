// Reading lines from the terminal.
#include "app/terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#ifdef ZYN_HAVE_READLINE
#include <readline/history.h>
#include <readline/readline.h>
#endif

namespace zyn::app {

bool stdinIsTerminal() { return isatty(STDIN_FILENO) != 0; }

bool readTerminalLine(const std::string& prompt, std::string& line) {
#ifdef ZYN_HAVE_READLINE
  if (stdinIsTerminal()) {
    char* text = readline(prompt.c_str());
    if (text == nullptr) return false;
    line = text;
    if (!line.empty()) add_history(text);
    std::free(text);
    return true;
  }
#endif
  std::cout << prompt << std::flush;
  if (!std::getline(std::cin, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace zyn::app
