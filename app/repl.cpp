// zyn3 repl: reads LISP at a "Command:" prompt, with line editing and history where readline is.
#include "app/repl.h"

#include <unistd.h>

#include <cctype>
#include <iostream>
#include <string>

#include "api/command_registry.h"
#include "api/host.h"
#include "platform/utf8.h"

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

bool isLispInput(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  char c = line[i];
  return c == '(' || c == '!' || c == '\'' || c == '"' || c == ';';
}

// A word at the prompt is a command: the host's own, or one that a module registered.
void runCommandWord(Host& host, const std::string& line) {
  size_t b = line.find_first_not_of(" \t");
  size_t e = line.find_last_not_of(" \t\r\n");
  std::string word = line.substr(b, e - b + 1);
  std::wstring name = fromUtf8(word);
  if (name == L"new" || name == L"NEW" || name == L"New" || name == L"_new") {
    host.newDrawing();
    return;
  }
  if (AcRxFunctionPtr fn = findRegisteredCommand(name)) {
    fn();
    host.commandLine().finishLine();
    return;
  }
  for (auto& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  host.commandLine().write(L"Unknown command \"" + fromUtf8(word) + L"\".  Press F1 for help.");
  host.commandLine().finishLine();
}

}  // namespace

int runRepl(Host& host) {
  std::string pending, line;
  while (readLine(pending.empty() ? "Command: " : "(_> ", line)) {
    if (pending.empty() && !isLispInput(line)) {
      if (line.find_first_not_of(" \t\r") != std::string::npos) runCommandWord(host, line);
      continue;
    }
    if (pending.empty() && line.find_first_not_of(" \t") != std::string::npos &&
        line[line.find_first_not_of(" \t")] == '!') {
      line = line.substr(line.find('!') + 1);  // !name shows a variable's value
    }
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
