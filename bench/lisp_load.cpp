// load of a 10,000-line LISP file (definitions, assignments, arithmetic, strings with Chinese
// text) against reading the same file's bytes once. The counter "load_per_read" is how many
// times longer loading takes than reading the bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "api/host.h"
#include "bench_host.h"

namespace {

using zyn::bench::secondsOf;

namespace fs = std::filesystem;

int lineCount() { return std::getenv("ZYN_BENCH_TINY") ? 200 : 10000; }

// Lines of the kinds a LISP program of the add-on is made of; the last one sets a checksum.
std::string programText(int lines) {
  std::string text;
  for (int i = 0; i < lines - 1; ++i) {
    switch (i % 5) {
      case 0: text += "(defun f" + std::to_string(i) + " (x / y) (setq y (* x 2)) (+ y 1))\n"; break;
      case 1: text += "(setq v" + std::to_string(i) + " (f" + std::to_string(i - 1) + " " + std::to_string(i) + "))\n"; break;
      case 2: text += "(setq s" + std::to_string(i) + " (strcat \"墙体\" (itoa " + std::to_string(i) + ")))\n"; break;
      case 3: text += "; a comment line between the expressions\n"; break;
      default: text += "(setq total (+ (if total total 0) (strlen s" + std::to_string(i - 2) + ")))\n"; break;
    }
  }
  text += "(setq done total)\n";
  return text;
}

std::string readBytes(const fs::path& path) {
  std::string bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  std::fclose(f);
  return bytes;
}

void BM_LoadAgainstReadingTheBytes(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("zyn3-bench-load-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "program.lsp";
  {
    std::ofstream out(file, std::ios::binary);
    out << programText(lineCount());
  }
  zyn::HostOptions options;
  options.echoToStreams = false;
  zyn::Host host(options);
  const std::string load = "(load \"" + file.string() + "\")";
  double loadSeconds = 0, readSeconds = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    host.eval(std::string_view("(setq total nil done nil)"));
    zyn::EvalResult r;
    loadSeconds += secondsOf([&] { r = host.eval(std::string_view(load)); });
    if (!r.ok || r.values.empty() || r.values.back() == "nil") {
      state.SkipWithError(("load failed: " + r.error).c_str());
      break;
    }
    readSeconds += secondsOf([&] {
      std::string b = readBytes(file);
      bytes = b.size();
      benchmark::DoNotOptimize(b.data());
    });
  }
  fs::remove_all(dir);
  state.counters["lines"] = lineCount();
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["load_per_read"] = readSeconds > 0 ? loadSeconds / readSeconds : 0;
  state.counters["load_ms"] = benchmark::Counter(loadSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["read_ms"] = benchmark::Counter(readSeconds * 1000, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_LoadAgainstReadingTheBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
