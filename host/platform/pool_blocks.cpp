// Pool blocks from malloc while small and from anonymous mappings, made present ahead of use,
// once large.
#include "platform/pool_blocks.h"

#include <pthread.h>
#include <sys/mman.h>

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

constexpr std::size_t kFirstMapped = std::size_t(4) << 20;
constexpr std::size_t kLargestBlock = std::size_t(32) << 20;
// What one request to the kernel makes present: small enough that the pool's thread, when it
// catches up, waits for little.
constexpr std::size_t kPopulateStep = std::size_t(2) << 20;

// One thread that makes mapped blocks present, in the order they were mapped. Faulting a page in
// costs the kernel the same wherever it is done; done here, it overlaps the work of the thread
// that fills the block. The worker is never destroyed: it may still be waiting when the process
// ends. A kernel without MADV_POPULATE_WRITE leaves the pages to be faulted in as they are used.
class Populator {
 public:
  static Populator* get() {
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
      // From the block's end back towards its start, where the pool's thread begins: the two
      // meet once, rather than contending for the same page tables all the way.
      for (std::size_t end = range.bytes; end > 0;) {
        const std::size_t step = end < kPopulateStep ? end : kPopulateStep;
        end -= step;
        if (madvise(range.start + end, step, MADV_POPULATE_WRITE) != 0) break;
      }
    }
  }

  static inline Populator* current = nullptr;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<Range> pending_;
};

// A mapped block whose pages the populator makes present.
void* mapBlock(std::size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  if (Populator* populator = Populator::get()) populator->populate(static_cast<char*>(block), bytes);
  return block;
}

}  // namespace

void* PoolBlocks::take(std::size_t cellBytes, std::size_t* bytes) {
  std::size_t size = nextBytes_ > cellBytes ? nextBytes_ : cellBytes;
  void* block = nullptr;
  if (ahead_ != nullptr && size == nextBytes_) {
    block = ahead_;
  } else {
    block = size < kFirstMapped ? std::malloc(size) : mapBlock(size);
  }
  ahead_ = nullptr;
  if (block == nullptr) return nullptr;
  *bytes = size;
  if (nextBytes_ < kLargestBlock) nextBytes_ = size * 2 < kLargestBlock ? size * 2 : kLargestBlock;
  // No block ahead while blocks are small; a failed mapping leaves the next take to try again.
  if (nextBytes_ >= kFirstMapped) ahead_ = mapBlock(nextBytes_);
  return block;
}

}  // namespace zyn::platform
