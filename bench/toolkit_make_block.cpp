// KxMakeABlock of 10,000 lines of model space: a selection set of all of them made into a block
// definition, inserted at the base point, with the lines erased, in a fresh drawing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "acedss.h"
#include "acedssget.h"
#include "api/host.h"
#include "arxBaseTools.h"
#include "bench_host.h"
#include "dbents.h"

namespace {

using zyn::bench::tiny;

zyn::HostOptions quiet() {
  zyn::HostOptions options;
  options.echoToStreams = false;
  return options;
}

void BM_MakeABlockOfTenThousandLines(benchmark::State& state) {
  const int count = tiny() ? 500 : 10000;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zyn::Host host(quiet());
    for (int i = 0; i < count; ++i) {
      const double x = 10.0 * (i % 100), y = 10.0 * (i / 100);
      KxPostToDb(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 5, y + 3, 0)));
    }
    ads_name all;
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, all) != RTNORM) {
      state.SkipWithError("no set of the lines");
      break;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const bool made = KxMakeABlock(L"BENCH", AcGePoint3d(0, 0, 0), all, true, true);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    acedSSFree(all);
    if (!made) state.SkipWithError("the block was not made");
    state.ResumeTiming();
  }
  state.counters["entities"] = count;
  state.counters["ms_make_block"] = seconds * 1e3;
}

BENCHMARK(BM_MakeABlockOfTenThousandLines)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
