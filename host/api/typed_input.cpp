// Typed input: answers and commands split at spaces and line ends, LISP expressions evaluated.
#include "api/typed_input.h"

#include "api/host.h"
#include "editor/editor.h"

namespace zyn::api {

namespace {

bool endsAnswer(wchar_t c) { return c == L' ' || c == L'\n' || c == L'\r' || c == L'\t'; }

// The index just past the parenthesis that closes the one at start (strings and comments
// skipped), or the end of the text when it is never closed.
size_t expressionEnd(std::wstring_view text, size_t start) {
  int depth = 0;
  bool inString = false;
  for (size_t i = start; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (inString) {
      if (c == L'\\') ++i;
      else if (c == L'"') inString = false;
    } else if (c == L'"') {
      inString = true;
    } else if (c == L';') {
      while (i < text.size() && text[i] != L'\n') ++i;
    } else if (c == L'(') {
      ++depth;
    } else if (c == L')' && --depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

// One separator, a line end written as CR LF counting once.
size_t skipSeparator(std::wstring_view text, size_t i) {
  if (i >= text.size()) return i;
  if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') return i + 2;
  return i + 1;
}

}  // namespace

void runTypedInput(Host& host, std::wstring_view text, LastWord last) {
  editor::CommandProcessor& commands = host.editor().commands();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == L'(') {
      size_t end = expressionEnd(text, i);
      host.eval(text.substr(i, end - i), true);
      i = skipSeparator(text, end);  // the Enter that ends the expression
      continue;
    }
    size_t end = i;
    while (end < text.size() && !endsAnswer(text[end])) ++end;
    if (end == text.size() && last == LastWord::LeftUnentered) break;
    std::wstring word(text.substr(i, end - i));
    // Enter at the idle prompt would repeat the last command, which the host does not keep.
    if (!word.empty()) commands.feed(editor::Token::word(word), editor::CommandProcessor::Source::Person);
    else if (commands.active()) commands.feed(editor::Token::enter(), editor::CommandProcessor::Source::Person);
    i = skipSeparator(text, end);
  }
  commands.finishWithPerson();
  host.commandLine().finishLine();
}

}  // namespace zyn::api
