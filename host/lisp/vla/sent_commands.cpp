#include "lisp/vla/sent_commands.h"

#include <string>

namespace zyn::lisp::vla {

void typeSentCommands(Interpreter::Impl& interp) {
  // A text typed now may send more (its expressions end at the evaluator, which calls here
  // again): that waits until the text being typed is done.
  if (interp.typingSentCommands) return;
  struct Typing {
    bool& flag;
    explicit Typing(bool& f) : flag(f) { flag = true; }
    ~Typing() { flag = false; }
  } typing(interp.typingSentCommands);
  while (!interp.sentCommands.empty()) {
    std::wstring text = std::move(interp.sentCommands.front());
    interp.sentCommands.erase(interp.sentCommands.begin());
    interp.services.typeInput(text);
  }
}

}  // namespace zyn::lisp::vla
