// A circle's radius read through its ActiveX object, (vla-get-radius obj), against the same
// value read from its entity list, (cdr (assoc 40 (entget e))), in the same run. The counter
// "vla_per_entget" is how many times longer the object's read takes.
#include <benchmark/benchmark.h>

#include <string>

#include "api/host.h"
#include "bench_host.h"

namespace {

using zyn::bench::secondsOf;
using zyn::bench::tiny;

// Each timed expression reads the radius this many times in one LISP loop, so that the loop's
// own cost is shared by both.
int readsPerCall() { return tiny() ? 100 : 10000; }

void BM_VlaGetAgainstEntget(benchmark::State& state) {
  zyn::HostOptions options;
  options.echoToStreams = false;
  zyn::Host host(options);
  host.eval(std::string_view(
      "(progn (vl-load-com) (entmake '((0 . \"CIRCLE\") (10 1 2 0) (40 . 2.5))) (setq e (entlast)) "
      "(setq o (vlax-ename->vla-object e)) nil)"));
  const std::string n = std::to_string(readsPerCall());
  const std::string viaObject = "(progn (setq r nil) (repeat " + n + " (setq r (vla-get-radius o))) r)";
  const std::string viaList = "(progn (setq r nil) (repeat " + n + " (setq r (cdr (assoc 40 (entget e))))) r)";
  double objectSeconds = 0, listSeconds = 0;
  for (auto _ : state) {
    zyn::EvalResult a, b;
    objectSeconds += secondsOf([&] { a = host.eval(std::string_view(viaObject)); });
    listSeconds += secondsOf([&] { b = host.eval(std::string_view(viaList)); });
    if (!a.ok || !b.ok || a.values.empty() || b.values.empty() || a.values.back() != "2.5" ||
        b.values.back() != "2.5") {
      state.SkipWithError("a read gave a wrong radius");
      return;
    }
  }
  state.counters["vla_per_entget"] = listSeconds > 0 ? objectSeconds / listSeconds : 0;
  state.counters["vla_ms"] = benchmark::Counter(objectSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["entget_ms"] = benchmark::Counter(listSeconds * 1000, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_VlaGetAgainstEntget)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
