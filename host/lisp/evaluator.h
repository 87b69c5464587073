// The evaluator: forms to values, function calls with AutoLISP's dynamic binding, and *error*.
#pragma once

#include <cstddef>

#include "lisp/builtin.h"

namespace zyn::lisp {

Value eval(Interp& interp, const Value& form);
// Evaluates the forms of a list in order; the value of the last (nil for none).
Value evalBody(Interp& interp, const Value& forms);
// Calls a function value with evaluated arguments. A symbol stands for its value.
Value apply(Interp& interp, const Value& fn, const Value* args, size_t count);

// Makes a function from (params-and-locals body...), as defun and lambda take it.
Value makeUserFunction(Interp& interp, Symbol* name, const Value& paramsAndBody);

// Runs *error* for an error that has not met it yet: a user-defined *error* gets the message.
// Called where the error arose, before local bindings unwind, as AutoLISP does.
void dispatchError(Interp& interp, LispError& error);

struct CallFrame;
// A call in progress as a backtrace shows it: the function and its evaluated arguments, or the
// form while they are still being evaluated (and for special forms).
std::wstring callText(const CallFrame& frame);

}  // namespace zyn::lisp
