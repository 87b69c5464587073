// The memory runs of the cell pools: sizes, and runs that stay apart as the source of them
// changes from mappings of their own to pieces of larger ones and from one mapping to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pool_blocks.h"

namespace {

using zyn::platform::PoolBlocks;

constexpr std::size_t kMB = std::size_t(1) << 20;

struct HandedRun {
  unsigned char* start;
  std::size_t bytes;
};

// Every byte of each run carries the run's number, written when it is handed out; a run that
// overlapped an earlier one would overwrite its marks.
TEST(PoolBlocks, RunsAreWritableAndStayApartAcrossMappings) {
  PoolBlocks blocks;
  std::vector<HandedRun> runs;
  std::size_t total = 0;
  // 1 MB and 2 MB of their own, then 1 MB runs of mappings of 4, 8, 16, 32 and 64 MB: 140 MB
  // reach into the sixth mapping, the runs made present ahead into the one after.
  while (total < 140 * kMB) {
    std::size_t bytes = 0;
    auto* start = static_cast<unsigned char*>(blocks.take(40, &bytes));
    ASSERT_NE(start, nullptr);
    ASSERT_GE(bytes, std::size_t(40));
    std::memset(start, static_cast<int>(runs.size() & 0xFF), bytes);
    runs.push_back({start, bytes});
    total += bytes;
  }
  EXPECT_EQ(runs[0].bytes, 1 * kMB) << "the first run is small, for a short program";
  EXPECT_EQ(runs[1].bytes, 2 * kMB) << "each run of its own twice the one before";
  for (std::size_t i = 2; i < runs.size(); ++i) ASSERT_EQ(runs[i].bytes, 1 * kMB) << "run " << i << " is a mapped run";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const unsigned char mark = static_cast<unsigned char>(i & 0xFF);
    const HandedRun& r = runs[i];
    ASSERT_TRUE(std::all_of(r.start, r.start + r.bytes, [&](unsigned char b) { return b == mark; }))
        << "run " << i << " was written over by a later one";
  }
  std::vector<HandedRun> sorted = runs;
  std::sort(sorted.begin(), sorted.end(), [](const HandedRun& a, const HandedRun& b) { return a.start < b.start; });
  for (std::size_t i = 1; i < sorted.size(); ++i)
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(sorted[i - 1].start) + sorted[i - 1].bytes,
              reinterpret_cast<std::uintptr_t>(sorted[i].start));
}

// A cell larger than a run gets a block of its own size, at any stage.
TEST(PoolBlocks, ACellLargerThanARunGetsItsOwnSize) {
  PoolBlocks blocks;
  const std::size_t sizes[] = {3 * kMB, 40, 40, 5 * kMB + 7, 40};
  for (std::size_t cell : sizes) {
    std::size_t bytes = 0;
    auto* start = static_cast<unsigned char*>(blocks.take(cell, &bytes));
    ASSERT_NE(start, nullptr);
    EXPECT_GE(bytes, cell);
    start[0] = 1;
    start[bytes - 1] = 2;
  }
}

}  // namespace
