// Pool runs from anonymous mappings: small ones of their own, then pieces of large mappings.
#include "platform/pool_blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace zyn::platform {

namespace {

// Runs of their own mapping up to this size, then pieces of larger mappings (the first of 4 MB,
// PoolBlocks).
constexpr std::size_t kLargestOwnRun = std::size_t(2) << 20;
constexpr std::size_t kLargestMapping = std::size_t(64) << 20;
constexpr std::size_t kMappedRun = std::size_t(1) << 20;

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
    if (!mapFollowing()) return nullptr;
    mapped_ = following_;
    mappingEnd_ = followingEnd_;
    following_ = followingEnd_ = nullptr;
  }
  char* run = mapped_;
  mapped_ += kMappedRun;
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

}  // namespace zyn::platform
