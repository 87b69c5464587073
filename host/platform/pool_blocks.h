// Memory for the pools of fixed-size cells (LISP list cells, result buffers): runs of memory
// handed out one after another and kept for the process's life.
#pragma once

#include <cstddef>

namespace zyn::platform {

// Hands out a pool's memory, never given back (the memory checker of sanitizer builds does not
// count mappings as leaks). The first runs are mappings of their own, each twice the one before,
// so that a short program stays small. After them the runs are 1 MB pieces of large mappings
// (which themselves grow up to a limit), and as each run is handed out a background thread makes the
// pages of the runs just after it present: the pool's thread then seldom takes a page fault as it
// writes its cells. What is made present ahead of use is a few runs at most.
class PoolBlocks {
 public:
  constexpr PoolBlocks() = default;

  // A run of cellBytes or more; its size goes to *bytes. Null when the system has no memory.
  void* take(std::size_t cellBytes, std::size_t* bytes);

 private:
  void* takeMapped(std::size_t* bytes);
  bool mapFollowing();
  void populateAhead(const char* run);

  std::size_t nextOwnBytes_ = std::size_t(1) << 20;
  // Runs are taken from mapped_ up to mappingEnd_; the following mapping, once the runs made
  // present ahead reach it, waits in following_ to followingEnd_.
  char* mapped_ = nullptr;
  char* mappingEnd_ = nullptr;
  char* following_ = nullptr;
  char* followingEnd_ = nullptr;
  std::size_t nextMappingBytes_ = std::size_t(4) << 20;
};

}  // namespace zyn::platform
