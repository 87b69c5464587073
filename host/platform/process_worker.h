// The one object of a kind that runs threads of its own for the whole process: started at its
// first use, never destroyed (its threads may still be waiting when the process ends), and
// started again in a forked child, which has no copy of the threads (and maybe a held lock).
#pragma once

#include <pthread.h>

#include <mutex>

namespace zyn::platform {

// The worker, made by T::start() (null when the system refuses its threads, tried again at the
// next call).
template <class T>
T* processWorker() {
  static std::mutex starting;
  static T* current = nullptr;
  std::lock_guard<std::mutex> lock(starting);
  static const bool forkHandled = [] {
    pthread_atfork(nullptr, nullptr, [] { current = nullptr; });
    return true;
  }();
  (void)forkHandled;
  if (current == nullptr) current = T::start();
  return current;
}

}  // namespace zyn::platform
