// Pool runs from anonymous mappings: small ones of their own, then pieces of large mappings made
// present ahead of use.
#include "platform/pool_blocks.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/process_worker.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace zyn::platform {

namespace {

// Runs of their own mapping up to this size, then pieces of larger mappings (the first of 4 MB,
// PoolBlocks).
constexpr std::size_t kLargestOwnRun = std::size_t(2) << 20;
constexpr std::size_t kLargestMapping = std::size_t(64) << 20;
constexpr std::size_t kMappedRun = std::size_t(1) << 20;
// How far ahead of the run handed out its pages are made present: far enough that the pool's
// thread, filling its run, does not catch up with the populator.
constexpr std::size_t kRunsAhead = 6;
// Threads of the populator: one alone falls behind a pool filled at full speed; a third brings
// little more, as they contend for the kernel's page lists.
constexpr int kPopulatorThreads = 2;

// Threads that make the pages of mapped runs present. Faulting a page in costs the kernel the
// same wherever it is done; done here, it overlaps the work of the thread that fills the run.
// It lives for the process (processWorker). A kernel without MADV_POPULATE_WRITE leaves the pages to be faulted in as they are used.
class Populator {
 public:
  static Populator* get() { return processWorker<Populator>(); }

  void populate(char* block, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back({block, bytes});
    ready_.notify_one();
  }

 private:
  friend Populator* processWorker<Populator>();
  struct Range {
    char* start;
    std::size_t bytes;
  };

  static Populator* start() {
    auto* populator = new Populator();
    int started = 0;
    for (int i = 0; i < kPopulatorThreads; ++i) {
      pthread_t thread;
      if (pthread_create(&thread, nullptr, loop, populator) != 0) break;
      pthread_detach(thread);
      ++started;
    }
    if (started > 0) return populator;
    delete populator;
    return nullptr;
  }

  static void* loop(void* arg) {
    auto* self = static_cast<Populator*>(arg);
    for (;;) {
      Range range;
      {
        std::unique_lock<std::mutex> lock(self->mutex_);
        self->ready_.wait(lock, [&] { return !self->pending_.empty(); });
        // The newest request first, and older ones dropped: a populator that has fallen behind
        // would otherwise fault in the pages that the pool's thread is faulting in itself.
        range = self->pending_.back();
        self->pending_.clear();
      }
      madvise(range.start, range.bytes, MADV_POPULATE_WRITE);
    }
  }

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
  if (nextOwnBytes_ <= kLargestOwnRun && cellBytes <= nextOwnBytes_) {
    void* run = mapMemory(nextOwnBytes_);
    if (run == nullptr) return nullptr;
    *bytes = nextOwnBytes_;
    nextOwnBytes_ *= 2;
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
    const bool first = mappingEnd_ == nullptr;
    if (following_ == nullptr && !mapFollowing()) return nullptr;
    mapped_ = following_;
    mappingEnd_ = followingEnd_;
    following_ = followingEnd_ = nullptr;
    if (first) {
      // The runs after the one handed out now, up to the first one made present ahead.
      if (Populator* populator = Populator::get()) {
        const auto size = static_cast<std::size_t>(mappingEnd_ - mapped_);
        populator->populate(mapped_ + kMappedRun, std::min(size - kMappedRun, kRunsAhead * kMappedRun));
      }
      mapped_ += kMappedRun;
      *bytes = kMappedRun;
      return mapped_ - kMappedRun;
    }
  }
  char* run = mapped_;
  mapped_ += kMappedRun;
  populateAhead(run);
  *bytes = kMappedRun;
  return run;
}

bool PoolBlocks::mapFollowing() {
  const std::size_t size = nextMappingBytes_;
  following_ = static_cast<char*>(mapMemory(size));
  if (following_ == nullptr) return false;
  followingEnd_ = following_ + size;
  nextMappingBytes_ = size * 2 < kLargestMapping ? size * 2 : kLargestMapping;
  return true;
}

void PoolBlocks::populateAhead(const char* run) {
  Populator* populator = Populator::get();
  if (populator == nullptr) return;
  const std::size_t ahead = kRunsAhead * kMappedRun;
  const auto left = static_cast<std::size_t>(mappingEnd_ - run);
  if (left > ahead) {
    populator->populate(mapped_ + (ahead - kMappedRun), kMappedRun);
    return;
  }
  // Near the mapping's end the run ahead is in the following one, mapped now for it.
  if (following_ == nullptr && !mapFollowing()) return;
  const std::size_t into = ahead - left;
  if (into < static_cast<std::size_t>(followingEnd_ - following_)) populator->populate(following_ + into, kMappedRun);
}

}  // namespace zyn::platform
