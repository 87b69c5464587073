// Calls of a module's external LISP functions: the state the LISP-call services work on.
#pragma once

#include <cstddef>
#include <string>

#include "adsdef.h"
#include "lisp/builtin.h"

namespace zyn::lisp {

// One call in progress. acedGetArgs, acedRet... and acdbFail act on the innermost.
struct ExternalCall {
  int code = 0;
  resbuf* args = nullptr;      // the argument chain, until the module fetches it
  bool argsFetched = false;    // the module owns the chain now and releases it
  Value result;                // nil unless the module set a result
  bool failed = false;
  std::wstring failure;        // acdbFail's text
  ExternalCall* outer = nullptr;  // the call this one runs inside, if any
};

// Converts the arguments, sends the module the invoke message and gives back its result;
// raises the module's acdbFail as the error of the calling expression.
Value callExternal(Interp& interp, ExternalFunction& fn, const Value* args, size_t count);

// The innermost call in progress of the interpreter, or null.
ExternalCall* currentExternalCall(Interp& interp);

}  // namespace zyn::lisp
