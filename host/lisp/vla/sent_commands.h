// The text a document's SendCommand queued, typed at the command line once the top-level
// LISP expression that sent it has returned.
#pragma once

#include "lisp/interpreter_impl.h"

namespace zyn::lisp::vla {

// Types the queued text, if any: a space or a line end ends each word (Enter), an expression
// in parentheses at the start of a word is evaluated. Text queued meanwhile is typed after it.
void typeSentCommands(Interpreter::Impl& interp);

}  // namespace zyn::lisp::vla
