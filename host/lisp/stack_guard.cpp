// Stack measurement: the thread's stack bounds from the C library, compared with the frame address.
#include "lisp/stack_guard.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <exception>

#include "lisp/errors.h"

namespace zyn::lisp {

namespace {

// What must stay free below the deepest LISP frame: enough to unwind, to run a small *error*
// and to print its message. Sanitizer builds use several times the stack per frame.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uintptr_t kReserve = 1024 * 1024;
#else
constexpr std::uintptr_t kReserve = 256 * 1024;
#endif

std::uintptr_t stackLow() {
  static thread_local std::uintptr_t low = [] {
    pthread_attr_t attr;
    void* addr = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      pthread_attr_getstack(&attr, &addr, &size);
      pthread_attr_destroy(&attr);
    }
    if (!addr) {
      // Unknown bounds: assume a 1 MB stack below the current frame, as the smallest common size.
      auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
      return here > 1024 * 1024 ? here - 1024 * 1024 : 0;
    }
    return reinterpret_cast<std::uintptr_t>(addr);
  }();
  return low;
}

// Address space only: pages are committed as the recursion reaches them. The address sanitizer
// cannot clean up after an exception thrown from more than 64 MB of stack, so under it the
// stack stays below that and the stack check sets the limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kLargeStack = size_t{60} * 1024 * 1024;
#else
constexpr size_t kLargeStack = size_t{512} * 1024 * 1024;
#endif

thread_local bool onLargeStack = false;

struct Work {
  const std::function<void()>* fn;
  std::exception_ptr failure;  // carried back to the waiting caller
};

void* runWork(void* arg) {
  auto* work = static_cast<Work*>(arg);
  onLargeStack = true;
  try {
    (*work->fn)();
  } catch (...) {
    work->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

namespace {
thread_local int nesting = 0;
}

NestingGuard::NestingGuard() {
  if (++nesting > kMaxNesting || stackNearlyExhausted()) {
    --nesting;
    raise(std::wstring(messages::kStackLimit));
  }
}

NestingGuard::~NestingGuard() { --nesting; }

void runOnLargeStack(const std::function<void()>& work) {
  if (onLargeStack) {
    work();
    return;
  }
  Work job{&work, nullptr};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, kLargeStack) == 0 &&
                 pthread_create(&thread, &attr, runWork, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!started) {
    work();
    return;
  }
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}

bool stackNearlyExhausted(bool relaxed) {
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  std::uintptr_t reserve = relaxed ? kReserve / 2 : kReserve;
  return here < stackLow() + reserve;
}

void checkStack(bool relaxed) {
  if (stackNearlyExhausted(relaxed)) raise(std::wstring(messages::kStackLimit));
}

}  // namespace zyn::lisp
