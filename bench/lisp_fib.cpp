// Recursive fib in LISP through the in-process host against the same function compiled in C++.
// The counter "lisp_per_cpp" is how many times longer the LISP evaluation takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "api/host.h"
#include "bench_host.h"

namespace {

using zyn::bench::secondsOf;

int fibArgument() { return std::getenv("ZYN_BENCH_TINY") ? 15 : 25; }

// Two real calls a level, as the LISP function makes: without sibling-call optimisation the
// compiler may not fold the recursion into a loop with an accumulator.
[[gnu::noinline, gnu::optimize("no-optimize-sibling-calls")]] int fib(int n) {
  return n < 2 ? n : fib(n - 1) + fib(n - 2);
}

void BM_FibLispAgainstCpp(benchmark::State& state) {
  zyn::HostOptions options;
  options.echoToStreams = false;
  zyn::Host host(options);  // nothing loaded: the interpreter alone
  host.eval(std::string_view("(defun fib (n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2)))))"));
  const int n = fibArgument();
  const std::string call = "(fib " + std::to_string(n) + ")";
  const std::string expected = std::to_string(fib(n));
  double lispSeconds = 0, cppSeconds = 0;
  for (auto _ : state) {
    zyn::EvalResult r;
    lispSeconds += secondsOf([&] { r = host.eval(std::string_view(call)); });
    if (!r.ok || r.values.empty() || r.values.back() != expected) {
      state.SkipWithError("the LISP fib gave a wrong result");
      return;
    }
    int value = 0;
    int argument = n;
    benchmark::DoNotOptimize(argument);
    cppSeconds += secondsOf([&] {
      value = fib(argument);
      benchmark::DoNotOptimize(value);
    });
  }
  state.counters["lisp_per_cpp"] = cppSeconds > 0 ? lispSeconds / cppSeconds : 0;
  state.counters["lisp_ms"] = benchmark::Counter(lispSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["cpp_ms"] = benchmark::Counter(cppSeconds * 1000, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_FibLispAgainstCpp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
