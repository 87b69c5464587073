// zyn3 repl: reads LISP at a "Command:" prompt, with line editing and history where readline is.
#include "app/repl.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "api/host.h"

#ifdef ZYN_HAVE_READLINE
#include <readline/history.h>
#include <readline/readline.h>
#endif

namespace zyn::app {

namespace {

bool readLine(const char* prompt, std::string& line) {
#ifdef ZYN_HAVE_READLINE
  if (isatty(STDIN_FILENO)) {
    char* text = readline(prompt);
    if (text == nullptr) return false;
    line = text;
    if (!line.empty()) add_history(text);
    free(text);
    return true;
  }
#endif
  std::cout << prompt << std::flush;
  return static_cast<bool>(std::getline(std::cin, line));
}

// A line is complete when its parentheses balance outside strings and comments.
int openParens(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == ';') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
  }
  return depth;
}

}  // namespace

int runRepl(Host& host) {
  std::string pending, line;
  while (readLine(pending.empty() ? "Command: " : "(_> ", line)) {
    pending += line;
    pending += '\n';
    if (openParens(pending) > 0) continue;
    host.eval(std::string_view(pending), true);
    host.commandLine().finishLine();
    pending.clear();
  }
  std::cout << "\n";
  return 0;
}

}  // namespace zyn::app
