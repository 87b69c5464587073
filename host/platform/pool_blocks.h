// Memory for the pools of fixed-size cells (LISP list cells, result buffers): blocks that grow in
// size and are kept for the process's life.
#pragma once

#include <cstddef>

namespace zyn::platform {

// Hands out a pool's blocks, each twice the size of the one before up to a limit, so that a short
// program stays small and a long one asks the system seldom. Once blocks are large, the next one
// is mapped as the current one is handed out, and a background thread makes its pages present
// while the pool fills the current one: the first write to each page then costs the pool's thread
// no page fault. The memory held ahead is one block at most.
class PoolBlocks {
 public:
  constexpr explicit PoolBlocks(std::size_t firstBytes) : nextBytes_(firstBytes) {}

  // A block of cellBytes or more; its size goes to *bytes. Null when the system has no memory.
  void* take(std::size_t cellBytes, std::size_t* bytes);

 private:
  std::size_t nextBytes_;
  void* ahead_ = nullptr;  // mapped, of nextBytes_, for the next take
};

}  // namespace zyn::platform
