// Keeps deep recursion (runaway LISP, deeply nested data) from reaching the end of the stack.
#pragma once

namespace zyn::lisp {

// True when the current thread has less stack left than a LISP error needs to unwind, run
// *error* and report. The reserve is larger while *error* itself runs (relaxed = true), so
// that a handler called at the limit still has room.
bool stackNearlyExhausted(bool relaxed = false);

// Raises the stack-limit error when stackNearlyExhausted().
void checkStack(bool relaxed = false);

}  // namespace zyn::lisp
