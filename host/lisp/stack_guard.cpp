// Stack measurement: the thread's stack bounds from the C library, compared with the frame address.
#include "lisp/stack_guard.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "lisp/errors.h"
#include "platform/process_worker.h"

namespace zyn::lisp {

namespace {

// What must stay free below the deepest LISP frame: enough to unwind, to run a small *error*
// and to print its message. Sanitizer builds use several times the stack per frame.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uintptr_t kReserve = 1024 * 1024;
#else
constexpr std::uintptr_t kReserve = 256 * 1024;
#endif

// The library is loaded with the program, so its thread-locals are reached without a lookup.
#define ZYN_FAST_THREAD_LOCAL thread_local __attribute__((tls_model("initial-exec")))

std::uintptr_t stackLow() {
  static ZYN_FAST_THREAD_LOCAL std::uintptr_t low = [] {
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

// One thread with the large stack serves every evaluation, started at the first; a thread per
// evaluation would cost its stack's mapping each time. Callers wait for their work, so the
// evaluations stay one at a time (platform::processWorker keeps it for the process).
class LargeStackRunner {
 public:
  static LargeStackRunner* get() { return platform::processWorker<LargeStackRunner>(); }

  void run(const std::function<void()>& work) {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return job_ == nullptr; });  // a caller on another thread goes first
    job_ = &work;
    failure_ = nullptr;
    done_ = false;
    ready_.notify_all();
    finished_.wait(lock, [&] { return done_; });
    std::exception_ptr failure = failure_;
    job_ = nullptr;
    idle_.notify_all();
    lock.unlock();
    if (failure) std::rethrow_exception(failure);
  }

 private:
  friend LargeStackRunner* platform::processWorker<LargeStackRunner>();
  static LargeStackRunner* start() {
    auto* runner = new LargeStackRunner();
    pthread_attr_t attr;
    pthread_t thread;
    bool started = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, kLargeStack) == 0 &&
                   pthread_create(&thread, &attr, loop, runner) == 0;
    pthread_attr_destroy(&attr);
    if (!started) {
      delete runner;
      return nullptr;
    }
    pthread_detach(thread);
    return runner;
  }

  static void* loop(void* arg) {
    auto* self = static_cast<LargeStackRunner*>(arg);
    onLargeStack = true;
    std::unique_lock<std::mutex> lock(self->mutex_);
    for (;;) {
      self->ready_.wait(lock, [&] { return self->job_ != nullptr && !self->done_; });
      const std::function<void()>* work = self->job_;
      lock.unlock();
      std::exception_ptr failure;
      try {
        (*work)();
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      self->failure_ = failure;
      self->done_ = true;
      self->finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_, finished_, idle_;
  const std::function<void()>* job_ = nullptr;
  std::exception_ptr failure_;
  bool done_ = false;
};

ZYN_FAST_THREAD_LOCAL int nesting = 0;

}  // namespace

NestingGuard::NestingGuard() {
  if (++nesting > kMaxNesting || stackNearlyExhausted()) {
    --nesting;
    raise(std::wstring(messages::kStackLimit));
  }
}

NestingGuard::~NestingGuard() { --nesting; }

void runOnLargeStack(const std::function<void()>& work) {
  LargeStackRunner* runner = onLargeStack ? nullptr : LargeStackRunner::get();
  if (!runner) {
    work();
    return;
  }
  runner->run(work);
}

std::uintptr_t stackFloor(bool relaxed) { return stackLow() + (relaxed ? kReserve / 2 : kReserve); }

int nestingInUse() { return nesting; }

bool stackNearlyExhausted(bool relaxed) {
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  return here < stackFloor(relaxed);
}

void checkStack(bool relaxed) {
  if (stackNearlyExhausted(relaxed)) raise(std::wstring(messages::kStackLimit));
}

}  // namespace zyn::lisp
