#include "lisp/vla/sent_commands.h"

#include <string>
#include <utility>

#include "editor/commands/command_processor.h"
#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/evaluator.h"

namespace zyn::lisp::vla {

namespace {

// The end of the parenthesised expression that starts at `at` (past its closing parenthesis),
// strings taken whole; the text's end when it never closes.
size_t expressionEnd(const std::wstring& text, size_t at) {
  int depth = 0;
  bool inString = false;
  for (size_t i = at; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (inString) {
      if (c == L'\\') ++i;
      else if (c == L'"') inString = false;
    } else if (c == L'"') {
      inString = true;
    } else if (c == L'(') {
      ++depth;
    } else if (c == L')' && --depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

void evaluateTyped(Interpreter::Impl& interp, const std::wstring& source) {
  try {
    Value form = callFunction(interp, Value::symbol(intern(interp, L"read")), std::vector<Value>{makeString(source)});
    evaluate(interp, form);
  } catch (LispError&) {
    // A typed expression's error ends it, as at the command line; what was typed after goes on.
  }
}

void typeText(Interpreter::Impl& interp, const std::wstring& text) {
  editor::CommandProcessor& commands = interp.editor.commands();
  std::wstring word;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (word.empty() && c == L'(' && !commands.active()) {
      size_t end = expressionEnd(text, i);
      evaluateTyped(interp, text.substr(i, end - i));
      i = end - 1;
      continue;
    }
    if (c == L' ' || c == L'\n' || c == L'\r') {
      commands.feed(editor::Token::word(std::exchange(word, std::wstring())),
                    editor::CommandProcessor::Source::Person);
      continue;
    }
    word += c;
  }
  // A last word without its space or line end was typed but never entered: nothing takes it.
}

}  // namespace

void typeSentCommands(Interpreter::Impl& interp) {
  while (!interp.sentCommands.empty()) {
    std::wstring text = interp.sentCommands.front();
    interp.sentCommands.erase(interp.sentCommands.begin());
    typeText(interp, text);
  }
}

}  // namespace zyn::lisp::vla
