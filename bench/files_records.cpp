// Deleting the first record of a large record file (every later record moves) against one copy
// of the same file flushed to the disk the same way, and listing its first hundred records.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "acfsreplace.h"
#include "api/host.h"
#include "bench_host.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecord = 1720;

using zyn::bench::tiny;
// 20,000 records make a file of about 34 MB.
int recordCount() { return tiny() ? 50 : 20000; }

zyn::Host& sharedHost() { return zyn::bench::sharedHost(); }

struct Workspace {
  fs::path dir = fs::temp_directory_path() / ("zyn_bench_records_" + std::to_string(::getpid()));
  fs::path pristine = dir / "pristine.dat";
  fs::path records = dir / "records.dat";
  Workspace() {
    fs::create_directories(dir);
    std::ofstream out(pristine, std::ios::binary);
    for (int i = 0; i < recordCount(); ++i) {
      std::string record = "record " + std::to_string(i);
      record.resize(kRecord, '.');
      out << record;
    }
  }
  ~Workspace() { fs::remove_all(dir); }
  void restore() const { fs::copy_file(pristine, records, fs::copy_options::overwrite_existing); }
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

// The same bytes through the same replacement, a record at a time, with the same flush.
void copyRecords(const Workspace& w) {
  std::FILE* in = std::fopen(w.records.c_str(), "rb");
  AcfsReplacement out;
  out.open((w.dir / "copy.dat").string().c_str());
  char block[kRecord];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0) out.write(block, got);
  std::fclose(in);
  out.commit();
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_DeleteFirstRecord(benchmark::State& state) {
  zyn::Host& host = sharedHost();
  const Workspace& w = workspace();
  const std::string call = "(sndtin \"" + w.records.string() + "\" 0)";
  double deleteTime = 0, copyTime = 0;
  for (auto _ : state) {
    w.restore();
    auto t0 = std::chrono::steady_clock::now();
    copyRecords(w);
    auto t1 = std::chrono::steady_clock::now();
    w.restore();
    auto t2 = std::chrono::steady_clock::now();
    zyn::EvalResult r = host.eval(std::string_view(call));
    auto t3 = std::chrono::steady_clock::now();
    if (!r.ok || r.values.empty() || r.values.back() != "T") {
      state.SkipWithError("the deletion failed");
      return;
    }
    copyTime += seconds(t1 - t0);
    deleteTime += seconds(t3 - t2);
    state.SetIterationTime(seconds(t3 - t2));
  }
  state.counters["ratio_to_copy"] = copyTime > 0 ? deleteTime / copyTime : 0;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(w.pristine)) / 1e6;
}

void BM_ListFirstHundred(benchmark::State& state) {
  zyn::Host& host = sharedHost();
  const Workspace& w = workspace();
  w.restore();
  const std::string call = "(length (sndtout \"" + w.records.string() + "\"))";
  for (auto _ : state) {
    zyn::EvalResult r = host.eval(std::string_view(call));
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
}

BENCHMARK(BM_DeleteFirstRecord)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFirstHundred)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
