// The cost of an external function call through the module's dispatch against a built-in of
// equal work: (kx_strlen s) and (strlen s) both count the characters of a short string.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "api/host.h"
#include "bench_host.h"

namespace {

long callsPerRun() { return std::getenv("ZYN_BENCH_TINY") ? 1000 : 1000000; }

zyn::Host& sharedHost() { return zyn::bench::sharedHost(); }

void runLoop(benchmark::State& state, const std::string& body) {
  zyn::Host& host = sharedHost();
  long n = callsPerRun();
  std::string program = "(repeat " + std::to_string(n) + " " + body + ")";
  for (auto _ : state) {
    zyn::EvalResult r = host.eval(std::string_view(program));
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The loop alone, to tell the call's cost from the loop's.
void BM_EmptyLoop(benchmark::State& state) { runLoop(state, "nil"); }
void BM_BuiltinCall(benchmark::State& state) { runLoop(state, "(strlen \"abcdef\")"); }
void BM_ExternalCall(benchmark::State& state) { runLoop(state, "(kx_strlen \"abcdef\")"); }

BENCHMARK(BM_EmptyLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuiltinCall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExternalCall)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
