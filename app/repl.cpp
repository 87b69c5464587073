// zyn3 repl: a "Command: " prompt that takes LISP expressions and commands by name, with line
// editing and history where readline is. Interactive requests read the same terminal.
#include "app/repl.h"

#include <cctype>
#include <iostream>
#include <string>

#include "api/host.h"
#include "editor/editor.h"
#include "app/break_signal.h"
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
    } else if (c == ';' && i + 1 < text.size() && text[i + 1] == '|') {
      // A block comment ;| ... |; may end on this line or a later one.
      size_t end = text.find("|;", i + 2);
      if (end == std::string::npos) return depth + 1;  // still open: ask for more
      i = end + 1;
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

// A word at the prompt is a command: the host's own, one that a module registered, or a system
// variable's name. A space ends an answer as Enter does, so the rest of the line answers the
// command's first prompts; the person answers what is left.
Outcome runCommandWord(Host& host, const std::string& line) {
  std::string word = line.substr(0, line.find_first_of(" \t"));
  std::string name = upper(word);
  while (!name.empty() && (name[0] == '_' || name[0] == '.')) name.erase(0, 1);
  if (name == "QUIT" || name == "EXIT") return Outcome::Quit;
  editor::CommandProcessor& commands = host.editor().commands();
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find_first_of(" \t", at);
    if (end == std::string::npos) end = line.size();
    if (end > at && commands.feed(editor::Token::word(fromUtf8(line.substr(at, end - at))),
                                  editor::CommandProcessor::Source::Person) != RTNORM &&
        !commands.active())
      break;
    at = end + 1;
  }
  commands.finishWithPerson();
  host.commandLine().finishLine();
  return Outcome::Continue;
}

void evaluate(Host& host, std::string source) {
  // !name shows the value of a variable (or of any expression after the !).
  if (!source.empty() && source[0] == '!') source.erase(0, 1);
  host.eval(std::string_view(source), true);
  // A command the expression left waiting goes on with the person's answers.
  host.editor().commands().finishWithPerson();
  host.commandLine().finishLine();
}

}  // namespace

int runRepl(Host& host) {
  std::string pending, line;
  for (;;) {
    host.commandLine().finishLine();
    takeBreak();  // a break that came as the last evaluation ended is spent
    const TerminalRead read = readTerminalPrompt(pending.empty() ? "Command: " : "(_> ", line);
    if (read == TerminalRead::End) break;
    if (read == TerminalRead::Interrupted) {
      pending.clear();  // Ctrl-C drops what was typed, an unfinished expression too
      continue;
    }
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
