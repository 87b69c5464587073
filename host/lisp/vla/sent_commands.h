// The text a document's SendCommand queued, typed at the command line once the top-level
// LISP expression that sent it has returned.
#pragma once

#include "lisp/interpreter_impl.h"

namespace zyn::lisp::vla {

// Types the queued text, if any, as the person's typing at the command line (the host's typed
// input); text queued meanwhile is typed after it.
void typeSentCommands(Interpreter::Impl& interp);

}  // namespace zyn::lisp::vla
