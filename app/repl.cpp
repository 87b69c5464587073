// zyn3 repl: a "Command: " prompt that takes LISP expressions and commands by name, with line
// editing and history where readline is. Interactive requests read the same terminal.
#include "app/repl.h"

#include <cctype>
#include <iostream>
#include <string>

#include "api/command_registry.h"
#include "api/host.h"
#include "app/terminal.h"
#include "platform/utf8.h"

namespace zyn::app {

namespace {

// How many parentheses are still open, outside strings and comments.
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

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool isLispInput(const std::string& line) {
  char c = line.empty() ? 0 : line[0];
  return c == '(' || c == '!' || c == '\'' || c == '"' || c == ';';
}

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

enum class Outcome { Continue, Quit };

// A word at the prompt is a command: the host's own, or one that a module registered. A leading
// "_" (the language-independent name) and "." (the built-in one) are accepted, as the host does.
Outcome runCommandWord(Host& host, const std::string& line) {
  std::string word = line.substr(0, line.find_first_of(" \t"));
  std::string name = upper(word);
  while (!name.empty() && (name[0] == '_' || name[0] == '.')) name.erase(0, 1);
  if (name == "QUIT" || name == "EXIT") return Outcome::Quit;
  if (name == "NEW") {
    host.newDrawing();
    return Outcome::Continue;
  }
  if (AcRxFunctionPtr fn = findRegisteredCommand(fromUtf8(name))) {
    fn();
    host.commandLine().finishLine();
    return Outcome::Continue;
  }
  host.commandLine().write(L"Unknown command \"" + fromUtf8(upper(word)) + L"\".  Press F1 for help.");
  host.commandLine().finishLine();
  return Outcome::Continue;
}

void evaluate(Host& host, std::string source) {
  // !name shows the value of a variable (or of any expression after the !).
  if (!source.empty() && source[0] == '!') source.erase(0, 1);
  host.eval(std::string_view(source), true);
  host.commandLine().finishLine();
}

}  // namespace

int runRepl(Host& host) {
  std::string pending, line;
  for (;;) {
    host.commandLine().finishLine();
    if (!readTerminalLine(pending.empty() ? "Command: " : "(_> ", line)) break;
    if (pending.empty()) {
      std::string text = trimmed(line);
      if (text.empty()) continue;
      if (!isLispInput(text)) {
        if (runCommandWord(host, text) == Outcome::Quit) return 0;
        continue;
      }
      line = text;
    }
    pending += line;
    pending += '\n';
    if (openParens(pending) > 0) continue;
    evaluate(host, pending);
    pending.clear();
  }
  if (!pending.empty()) evaluate(host, pending);  // the reader reports what is missing
  std::cout << "\n";
  return 0;
}

}  // namespace zyn::app
