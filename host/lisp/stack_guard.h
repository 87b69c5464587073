// Keeps deep recursion (runaway LISP, deeply nested data) from reaching the end of the stack.
#pragma once

#include <cstdint>
#include <functional>

namespace zyn::lisp {

// True when the current thread has less stack left than a LISP error needs to unwind, run
// *error* and report. The reserve is larger while *error* itself runs (relaxed = true), so
// that a handler called at the limit still has room.
bool stackNearlyExhausted(bool relaxed = false);

// Raises the stack-limit error when stackNearlyExhausted().
void checkStack(bool relaxed = false);

// The frame address below which stackNearlyExhausted(relaxed) holds on the current thread: a
// recursive walk that keeps its own count compares its frame with it instead of asking again.
std::uintptr_t stackFloor(bool relaxed = false);

// The levels of NestingGuard open on the current thread.
int nestingInUse();

// Bounds a recursive walk over data (printing, reading, comparing, converting): past
// kMaxNesting levels, or near the end of the stack, it raises the stack-limit error.
class NestingGuard {
 public:
  static constexpr int kMaxNesting = 100000;
  NestingGuard();
  ~NestingGuard();
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

// Runs the work on a thread of its own with a stack large enough for deep LISP recursion, and
// waits for it: evaluation stays one thing at a time, only its stack is bigger than the
// caller's. Work started from such a thread runs where it is. If no thread can be made the
// work runs on the caller's stack, where the limit comes sooner but as cleanly.
void runOnLargeStack(const std::function<void()>& work);

}  // namespace zyn::lisp
