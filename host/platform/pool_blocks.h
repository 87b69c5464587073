// Memory for the pools of fixed-size cells (LISP list cells, result buffers): runs of memory
// handed out one after another and kept for the process's life.
#pragma once

#include <cstddef>

namespace zyn::platform {

// Hands out a pool's memory. The first runs come from malloc, each twice the one before, so that
// a short program stays small. After them the runs are 1 MB pieces of large mappings (which
// themselves grow up to a limit), and as each run is handed out a background thread makes the
// pages of the runs just after it present: the pool's thread then seldom takes a page fault as it
// writes its cells. What is made present ahead of use is a few runs at most.
class PoolBlocks {
 public:
  constexpr PoolBlocks() = default;

  // A run of cellBytes or more; its size goes to *bytes. Null when the system has no memory.
  void* take(std::size_t cellBytes, std::size_t* bytes);

 private:
  void* takeMapped(std::size_t* bytes);

  std::size_t nextMallocBytes_ = std::size_t(1) << 20;
  char* mapping_ = nullptr;  // the current mapping: runs from mapped_ to mappingEnd_ are left
  char* mapped_ = nullptr;
  char* mappingEnd_ = nullptr;
  std::size_t nextMappingBytes_ = 0;
};

}  // namespace zyn::platform
