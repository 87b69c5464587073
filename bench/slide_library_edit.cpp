// Putting, replacing and deleting a slide in a large library, each against a plain copy of the
// library file flushed to the disk once; listing a large library; and the peak memory of
// an edit of a library ten times larger, which stays that of the smaller one (data moves in blocks).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "api/host.h"
#include "bench_host.h"

namespace {

namespace fs = std::filesystem;

using zyn::bench::tiny;
int slideCount() { return tiny() ? 50 : 5000; }
// About 10 kB a slide: 5,000 of them make a library of about 50 MB.
int vectorsPerSlide() { return tiny() ? 100 : 1250; }

zyn::Host& sharedHost() { return zyn::bench::sharedHost(); }

void put16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

std::string slideBytes(int seed, int vectors) {
  std::string s("AutoCAD Slide\r\n\x1a\0V\x02", 19);
  put16(s, 1000);
  put16(s, 900);
  s += std::string(6, '\0');
  put16(s, 0x1234);
  for (int i = 0; i < vectors; ++i) {
    put16(s, (seed + i) % 1000);
    put16(s, i % 900);
    put16(s, seed % 1000);
    put16(s, (i + 1) % 900);
  }
  put16(s, 0xFC00);
  return s;
}

// A library of count slides named XA0, XA1, ... written straight to the file.
void writeLibrary(const fs::path& path, int count, int vectors) {
  std::ofstream out(path, std::ios::binary);
  out.write("AutoCAD Slide Library 1.0\r\n\x1a\0\0\0\0", 32);
  std::uint32_t offset = 32 + 36 * static_cast<std::uint32_t>(count + 1);
  std::vector<std::string> slides;
  for (int i = 0; i < count; ++i) {
    std::string entry(36, '\0');
    const std::string name = "XA" + std::to_string(i);
    entry.replace(0, name.size(), name);
    entry.replace(10, 14, "36031510111234");
    for (int b = 0; b < 4; ++b) entry[32 + b] = static_cast<char>(offset >> (8 * b));
    out << entry;
    offset += static_cast<std::uint32_t>(slideBytes(i, vectors).size());
  }
  out << std::string(36, '\0');
  for (int i = 0; i < count; ++i) out << slideBytes(i, vectors);
}

struct Workspace {
  fs::path dir;
  fs::path pristine;
  explicit Workspace(int scale) {
    dir = fs::temp_directory_path() / ("zyn_bench_slides_" + std::to_string(::getpid()) + "_" + std::to_string(scale));
    fs::create_directories(dir);
    pristine = dir / "pristine.slb";
    writeLibrary(pristine, slideCount() * scale, vectorsPerSlide());
    std::ofstream(dir / "XA9999.SLD", std::ios::binary) << slideBytes(7, vectorsPerSlide() + 10);
    std::ofstream(dir / ("XA" + std::to_string(slideCount() * scale / 2) + ".SLD"), std::ios::binary)
        << slideBytes(3, vectorsPerSlide() + 10);
  }
  ~Workspace() { fs::remove_all(dir); }
  void restore() const { fs::copy_file(pristine, dir / "LIB.SLB", fs::copy_options::overwrite_existing); }
  std::string lib() const { return "\"" + (dir / "LIB").string() + "\""; }
  std::string sld(const std::string& name) const { return "\"" + (dir / name).string() + "\""; }
};

Workspace& workspace() {
  static Workspace w(1);
  return w;
}

// The yardstick: a plain copy of the library as the system copies a file (copy_file_range, large
// blocks where the file system cannot) with one fsync of the copy.
void copyLibrary(const Workspace& w) {
  const int in = ::open((w.dir / "LIB.SLB").c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open((w.dir / "COPY.SLB").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  struct stat st;
  ::fstat(in, &st);
  off_t left = st.st_size;
  while (left > 0) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(left), 0);
    if (n <= 0) break;
    left -= n;
  }
  std::vector<char> block(1 << 20);
  for (ssize_t n; left > 0 && (n = ::read(in, block.data(), block.size())) > 0; left -= n)
    if (::write(out, block.data(), static_cast<std::size_t>(n)) != n) break;
  ::fsync(out);
  ::close(out);
  ::close(in);
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void editAgainstCopy(benchmark::State& state, const std::string& call) {
  zyn::Host& host = sharedHost();
  const Workspace& w = workspace();
  double editTime = 0, copyTime = 0;
  for (auto _ : state) {
    w.restore();
    auto t0 = std::chrono::steady_clock::now();
    copyLibrary(w);
    auto t1 = std::chrono::steady_clock::now();
    w.restore();
    auto t2 = std::chrono::steady_clock::now();
    zyn::EvalResult r = host.eval(std::string_view(call));
    auto t3 = std::chrono::steady_clock::now();
    if (!r.ok || r.values.empty() || r.values.back() == "nil") {
      state.SkipWithError(("the edit failed: " + call).c_str());
      return;
    }
    copyTime += seconds(t1 - t0);
    editTime += seconds(t3 - t2);
    state.SetIterationTime(seconds(t3 - t2));
  }
  state.counters["ratio_to_copy"] = copyTime > 0 ? editTime / copyTime : 0;
  state.counters["library_MB"] = static_cast<double>(fs::file_size(w.pristine)) / 1e6;
}

void BM_PutNewSlide(benchmark::State& state) {
  editAgainstCopy(state, "(chslb 1 " + workspace().lib() + " " + workspace().sld("xa9999") + ")");
}
void BM_ReplaceMiddleSlide(benchmark::State& state) {
  editAgainstCopy(state, "(chslb 1 " + workspace().lib() + " " +
                             workspace().sld("xa" + std::to_string(slideCount() / 2)) + ")");
}
void BM_DeleteMiddleSlide(benchmark::State& state) {
  editAgainstCopy(state, "(chslb 2 " + workspace().lib() + " " +
                             workspace().sld("xa" + std::to_string(slideCount() / 2)) + ")");
}

void listing(benchmark::State& state, const std::string& call) {
  zyn::Host& host = sharedHost();
  workspace().restore();
  for (auto _ : state) {
    zyn::EvalResult r = host.eval(std::string_view(call));
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
}
void BM_Sldnat(benchmark::State& state) { listing(state, "(length (sldnat " + workspace().lib() + "))"); }
void BM_Sldna(benchmark::State& state) { listing(state, "(length (sldna " + workspace().lib() + " \"XA\"))"); }

// Peak resident memory (VmHWM, reset before the edit) of a replace in a library of the given scale.
long peakKilobytesOfReplace(int scale) {
  Workspace w(scale);
  w.restore();
  sharedHost();
  if (std::FILE* reset = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", reset);
    std::fclose(reset);
  }
  sharedHost().eval(std::string_view("(chslb 1 " + w.lib() + " " + w.sld("xa" + std::to_string(slideCount() * scale / 2)) + ")"));
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void BM_PeakMemoryOfReplace(benchmark::State& state) {
  long small = 0, large = 0;
  for (auto _ : state) {
    small = peakKilobytesOfReplace(1);
    large = peakKilobytesOfReplace(10);
  }
  state.counters["peak_kB_library_x1"] = static_cast<double>(small);
  state.counters["peak_kB_library_x10"] = static_cast<double>(large);
  state.counters["ratio_x10_to_x1"] = small > 0 ? static_cast<double>(large) / small : 0;
}

BENCHMARK(BM_PutNewSlide)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceMiddleSlide)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteMiddleSlide)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sldnat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sldna)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryOfReplace)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
