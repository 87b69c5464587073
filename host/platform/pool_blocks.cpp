// Pool blocks from malloc while small and from anonymous mappings, made present ahead of use,
// once large.
#include "platform/pool_blocks.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace zyn::platform {

namespace {

// Runs from malloc up to this size, then from mappings.
constexpr std::size_t kLargestMallocRun = std::size_t(2) << 20;
constexpr std::size_t kFirstMapping = std::size_t(4) << 20;
constexpr std::size_t kLargestMapping = std::size_t(64) << 20;
constexpr std::size_t kMappedRun = std::size_t(1) << 20;
// How far ahead of the run handed out its pages are made present: far enough that the pool's
// thread, filling its run, does not catch up with the populator.
constexpr std::size_t kRunsAhead = 4;

// One thread that makes mapped blocks present, in the order they were mapped. Faulting a page in
// costs the kernel the same wherever it is done; done here, it overlaps the work of the thread
// that fills the block. The worker is never destroyed: it may still be waiting when the process
// ends. A kernel without MADV_POPULATE_WRITE leaves the pages to be faulted in as they are used.
class Populator {
 public:
  static Populator* get() {
    static bool off = getenv("ZYN_NO_POPULATE") != nullptr;
    if (off) return nullptr;
    static std::mutex starting;
    std::lock_guard<std::mutex> lock(starting);
    static bool forkHandled = false;
    if (!forkHandled) {
      // A forked child has no copy of the thread (and maybe a held lock): it starts its own.
      pthread_atfork(nullptr, nullptr, [] { current = nullptr; });
      forkHandled = true;
    }
    if (current == nullptr) current = start();
    return current;
  }

  void populate(char* block, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back({block, bytes});
    ready_.notify_one();
  }

 private:
  struct Range {
    char* start;
    std::size_t bytes;
  };

  static Populator* start() {
    auto* populator = new Populator();
    pthread_t thread;
    if (pthread_create(&thread, nullptr, loop, populator) != 0) {
      delete populator;
      return nullptr;
    }
    pthread_detach(thread);
    return populator;
  }

  static void* loop(void* arg) {
    auto* self = static_cast<Populator*>(arg);
    for (;;) {
      Range range;
      {
        std::unique_lock<std::mutex> lock(self->mutex_);
        self->ready_.wait(lock, [&] { return !self->pending_.empty(); });
        range = self->pending_.front();
        self->pending_.erase(self->pending_.begin());
      }
      madvise(range.start, range.bytes, MADV_POPULATE_WRITE);
    }
  }

  static inline Populator* current = nullptr;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<Range> pending_;
};

void* mapMemory(std::size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

}  // namespace

void* PoolBlocks::take(std::size_t cellBytes, std::size_t* bytes) {
  if (nextMallocBytes_ <= kLargestMallocRun && cellBytes <= nextMallocBytes_) {
    void* run = std::malloc(nextMallocBytes_);
    if (run == nullptr) return nullptr;
    *bytes = nextMallocBytes_;
    nextMallocBytes_ *= 2;
    return run;
  }
  if (cellBytes > kMappedRun) {
    *bytes = cellBytes;
    return mapMemory(cellBytes);
  }
  return takeMapped(bytes);
}

void* PoolBlocks::takeMapped(std::size_t* bytes) {
  if (mapped_ == mappingEnd_) {
    const std::size_t size = nextMappingBytes_ == 0 ? kFirstMapping : nextMappingBytes_;
    auto* mapping = static_cast<char*>(mapMemory(size));
    if (mapping == nullptr) return nullptr;
    mapping_ = mapped_ = mapping;
    mappingEnd_ = mapping + size;
    nextMappingBytes_ = size * 2 < kLargestMapping ? size * 2 : kLargestMapping;
    // The runs up to the first one made present ahead, but for the one handed out now.
    if (Populator* populator = Populator::get())
      populator->populate(mapping_ + kMappedRun, std::min(size, kRunsAhead * kMappedRun) - kMappedRun);
  }
  char* run = mapped_;
  mapped_ += kMappedRun;
  char* ahead = run + kRunsAhead * kMappedRun;
  if (ahead < mappingEnd_) {
    if (Populator* populator = Populator::get()) populator->populate(ahead, kMappedRun);
  }
  *bytes = kMappedRun;
  return run;
}

}  // namespace zyn::platform
