// 100,000 lines drawn with (command "line" p q "") against the same lines made with entmake, in
// the same run. The counter "command_per_entmake" is how many times longer the command takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "api/host.h"
#include "bench_host.h"

namespace {

using zyn::bench::secondsOf;

int lineCount() { return std::getenv("ZYN_BENCH_TINY") ? 200 : 100000; }

// A loop in LISP, so that both sides pay the same interpreter costs around the call.
std::string loop(int n, const std::string& body) {
  return "(setq i 0) (repeat " + std::to_string(n) + " (setq p (list i 0.0) q (list i 1.0)) " + body +
         " (setq i (1+ i))) (setq done T)";
}

void BM_LineCommandAgainstEntmake(benchmark::State& state) {
  const int n = lineCount();
  const std::string byCommand = loop(n, "(command \"line\" p q \"\")");
  const std::string byEntmake = loop(n, "(entmake (list '(0 . \"LINE\") (cons 10 p) (cons 11 q)))");
  double commandSeconds = 0, entmakeSeconds = 0;
  for (auto _ : state) {
    zyn::HostOptions options;
    options.echoToStreams = false;
    {
      zyn::Host host(options);
      zyn::EvalResult r;
      commandSeconds += secondsOf([&] { r = host.eval(std::string_view(byCommand)); });
      if (!r.ok || r.values.back() != "T") {
        state.SkipWithError(("the command loop failed: " + r.error).c_str());
        break;
      }
    }
    {
      zyn::Host host(options);
      zyn::EvalResult r;
      entmakeSeconds += secondsOf([&] { r = host.eval(std::string_view(byEntmake)); });
      if (!r.ok || r.values.back() != "T") {
        state.SkipWithError(("the entmake loop failed: " + r.error).c_str());
        break;
      }
    }
  }
  state.counters["lines"] = n;
  state.counters["command_per_entmake"] = entmakeSeconds > 0 ? commandSeconds / entmakeSeconds : 0;
  state.counters["command_ms"] = commandSeconds * 1000;
  state.counters["entmake_ms"] = entmakeSeconds * 1000;
}

BENCHMARK(BM_LineCommandAgainstEntmake)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
