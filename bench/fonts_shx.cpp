// rdshx of a long Chinese text in points mode and chshx of a whole big font, each against reading
// the font file once in the same run, with the peak memory of each. Most of rdshx's time is the
// LISP list of its result (80 points a character here), which the host builds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "api/host.h"
#include "bench_host.h"
#include "platform/utf8.h"
#include "zyn_kernal.h"

namespace {

namespace fs = std::filesystem;

using zyn::bench::tiny;
int textLength() { return tiny() ? 100 : 10000; }

void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// A big font of GBK codes from 0xB0A1 on, each glyph a few strokes, for when the fixture font is
// not there.
std::string madeBigFont(unsigned count) {
  std::string out("AutoCAD-86 bigfont 1.0\r\n\x1a", 25);
  put16(out, 8);
  put16(out, count + 1);
  put16(out, 0);
  const std::size_t indexAt = out.size();
  out.append(8 * (count + 1), '\0');
  auto entry = [&](std::size_t i, unsigned code, const std::string& data) {
    std::string e;
    put16(e, code);
    put16(e, static_cast<unsigned>(data.size()));
    put32(e, static_cast<std::uint32_t>(out.size()));
    out.replace(indexAt + 8 * i, 8, e);
    out += data;
  };
  entry(0, 0, std::string("B\0\x7f\0\x02\0", 6));
  const std::string glyph("G\0\x01\x84\x80\x8c\x02\x08\x10\x00\x01\x09\x10\x10\x20\x00\x30\xf0\x00\x00\x02\x08\x20\xd0\x00", 25);
  for (unsigned i = 1; i <= count; ++i) {
    const unsigned code = 0xB0A1 + (i - 1) / 94 * 256 + (i - 1) % 94;
    entry(i, code, glyph);
  }
  return out;
}

struct Workspace {
  fs::path dir;
  fs::path font;
  std::string text;  // a LISP string literal of the Chinese text
  Workspace() {
    dir = fs::temp_directory_path() / ("zyn_bench_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    font = dir / "hz.shx";
    const fs::path fixture = fs::path(ZYN_FIXTURES_DIR) / "fonts" / "hztxt.shx";
    if (fs::exists(fixture)) {
      fs::copy_file(fixture, font);
    } else {
      std::ofstream(font, std::ios::binary) << madeBigFont(7000);
    }
    std::ofstream(dir / "sm.shx", std::ios::binary) << smallFont();
    // Characters of the GBK level-1 block (0xB0A1 to 0xD7F9) in turn.
    std::string narrow;
    for (int i = 0; i < textLength(); ++i) {
      const int k = i % (39 * 94);
      narrow += static_cast<char>(0xB0 + k / 94);
      narrow += static_cast<char>(0xA1 + k % 94);
    }
    text = "\"" + zyn::toUtf8(TUString(narrow.c_str()).c_str()) + "\"";
  }
  ~Workspace() { fs::remove_all(dir); }
  static std::string smallFont() {
    std::string out("AutoCAD-86 shapes 1.0\r\n\x1a", 24);
    put16(out, 0);
    put16(out, 0);
    put16(out, 2);
    put16(out, 0);
    put16(out, 6);
    put16(out, '?');
    put16(out, 5);
    out += std::string("S\0\x0a\0\0\0", 6);
    out += std::string("Q\0\x01\x10\0", 5);
    return out;
  }
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

zyn::Host& sharedHost() { return zyn::bench::sharedHost(workspace().dir.string()); }

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The font file read once, whole, as the baseline.
std::size_t readFontOnce() {
  std::ifstream in(workspace().font, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str().size();
}

void againstReading(benchmark::State& state, const std::string& call) {
  zyn::Host& host = sharedHost();
  double callTime = 0, readTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(readFontOnce());
    auto t1 = std::chrono::steady_clock::now();
    zyn::EvalResult r = host.eval(std::string_view(call));
    auto t2 = std::chrono::steady_clock::now();
    if (!r.ok || r.values.empty() || r.values.back() == "nil") {
      state.SkipWithError(("the call failed: " + call).c_str());
      return;
    }
    readTime += seconds(t1 - t0);
    callTime += seconds(t2 - t1);
    state.SetIterationTime(seconds(t2 - t1));
  }
  state.counters["ratio_to_reading_font"] = readTime > 0 ? callTime / readTime : 0;
  state.counters["font_MB"] = static_cast<double>(fs::file_size(workspace().font)) / 1e6;
}

std::string rdshxCall() { return "(length (rdshx " + workspace().text + " '(0 0) 10 1 \"sm\" \"hz\"))"; }
std::string chshxCall() {
  return "(chshx \"" + (workspace().dir / "hz").string() + "\" \"" + (workspace().dir / "hz1").string() + "\" 1 1 0 0)";
}

void BM_RdshxChineseText(benchmark::State& state) { againstReading(state, rdshxCall()); }
void BM_ChshxWholeFont(benchmark::State& state) { againstReading(state, chshxCall()); }

long statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string name(field);
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
  return -1;
}

// Peak resident memory (VmHWM, reset to the resident size first) while one call runs. The heap
// keeps what earlier calls freed, so the peak is given whole, beside the resident size before.
struct Peak {
  long before = 0, peak = 0;
};
Peak peakOf(const std::string& call) {
  sharedHost();
  if (std::FILE* reset = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", reset);
    std::fclose(reset);
  }
  Peak p;
  p.before = statusKilobytes("VmRSS:");
  sharedHost().eval(std::string_view(call));
  p.peak = statusKilobytes("VmHWM:");
  return p;
}

void BM_PeakMemory(benchmark::State& state) {
  Peak chshx, rdshx;
  for (auto _ : state) {
    chshx = peakOf(chshxCall());
    rdshx = peakOf(rdshxCall());
  }
  state.counters["chshx_resident_before_kB"] = static_cast<double>(chshx.before);
  state.counters["chshx_peak_kB"] = static_cast<double>(chshx.peak);
  state.counters["rdshx_resident_before_kB"] = static_cast<double>(rdshx.before);
  state.counters["rdshx_peak_kB"] = static_cast<double>(rdshx.peak);
  state.counters["font_kB"] = static_cast<double>(fs::file_size(workspace().font)) / 1e3;
}

BENCHMARK(BM_RdshxChineseText)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChshxWholeFont)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
