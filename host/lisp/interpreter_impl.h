// The interpreter's state: its symbols, the symbols it knows by heart, nesting limits, and the
// external calls in progress.
#pragma once

#include <vector>

#include "lisp/interpreter.h"
#include "lisp/symbols.h"

namespace zyn::lisp {

struct Interpreter::Impl {
  Impl(Host& h, editor::Editor& e);

  Host& host;
  editor::Editor& editor;  // the editor of the drawing the interpreter works in
  SymbolTable symbols;

  Symbol* symQuote;
  Symbol* symLambda;
  Symbol* symError;  // *ERROR*
  Symbol* symSlash;  // separates parameters from locals in defun

  // Nesting of compound forms being evaluated; with the stack check it stops runaway recursion
  // long before the machine stack ends.
  int depth = 0;
  int depthLimit = 100000;
  bool inErrorHandler = false;
  // Calls of vl-catch-all-apply in progress: an error inside them is trapped, *error* not run.
  int trappingErrors = 0;
};

}  // namespace zyn::lisp
