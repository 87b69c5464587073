// Loading and saving a DXF drawing of 100,000 entities against ezdxf reading and writing the
// same file in the same run. Counters: "ezdxf_read_per_load" and "ezdxf_write_per_save" are
// ezdxf's time over the host's; "peak_mb" and "ezdxf_peak_mb" the peak memory of a process that
// loads and saves the file once (the host, and Python with ezdxf). ZYN_BENCH_TINY=1 uses 2,000.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/database.h"
#include "db/entity_data.h"
#include "io/dxf_file.h"
#include "platform/platform_settings.h"

namespace {

namespace fs = std::filesystem;
// Saves meet no replacement faults.
const zyn::platform::PlatformSettings kPlainFiles;
using zyn::db::Group;
using zyn::db::Point3;

long entityCount() {
  const char* tiny = std::getenv("ZYN_BENCH_TINY");
  return tiny && *tiny && std::string(tiny) != "0" ? 2000 : 100000;
}

const char* kEzdxfScript = R"(
import resource, sys, time, ezdxf
start = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
read = time.perf_counter() - start
start = time.perf_counter()
doc.saveas(sys.argv[2])
write = time.perf_counter() - start
print(read, write, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)
)";

struct Files {
  fs::path folder;
  fs::path drawing;
  std::string python;
};

// The drawing: lines, circles, arcs, bulged polylines and texts on a few layers.
void makeDrawing(const fs::path& path) {
  zyn::db::Database db;
  long n = entityCount();
  for (long i = 0; i < n; ++i) {
    double x = double(i % 1000), y = double(i / 1000);
    std::wstring layer = L"L" + std::to_wstring(i % 8);
    zyn::db::Groups g = {Group(8, layer)};
    switch (i % 5) {
      case 0: g.insert(g.begin(), Group(0, std::wstring(L"LINE"))), g.emplace_back(10, Point3{x, y, 0}), g.emplace_back(11, Point3{x + 0.5, y + 0.25, 0}); break;
      case 1: g.insert(g.begin(), Group(0, std::wstring(L"CIRCLE"))), g.emplace_back(10, Point3{x, y, 0}), g.emplace_back(40, 0.3); break;
      case 2:
        g.insert(g.begin(), Group(0, std::wstring(L"ARC"))), g.emplace_back(10, Point3{x, y, 0}), g.emplace_back(40, 0.4);
        g.emplace_back(50, 0.1), g.emplace_back(51, 2.0);
        break;
      case 3:
        g.insert(g.begin(), Group(0, std::wstring(L"LWPOLYLINE")));
        g.emplace_back(10, Point3{x, y, 0}, true), g.emplace_back(42, 0.5), g.emplace_back(10, Point3{x + 1, y, 0}, true);
        g.emplace_back(10, Point3{x + 1, y + 1, 0}, true);
        break;
      default:
        g.insert(g.begin(), Group(0, std::wstring(L"TEXT"))), g.emplace_back(10, Point3{x, y, 0}), g.emplace_back(40, 0.2);
        g.emplace_back(1, std::wstring(L"房间 ") + std::to_wstring(i));
        break;
    }
    zyn::db::entmake(db, g);
  }
  std::string error;
  if (!zyn::io::writeDxfFile(db, path.string(), kPlainFiles, &error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::exit(1);
  }
}

std::string findPython() {
  std::string candidates[] = {std::getenv("ZYN_EZDXF_PYTHON") ? std::getenv("ZYN_EZDXF_PYTHON") : "", "/usr/bin/python3", "python3"};
  for (const std::string& c : candidates)
    if (!c.empty() && std::system((c + " -c 'import ezdxf' 2>/dev/null").c_str()) == 0) return c;
  return {};
}

const Files& files() {
  static Files f = [] {
    Files out;
    out.folder = fs::temp_directory_path() / ("zyn-bench-dxf-" + std::to_string(getpid()));
    fs::create_directories(out.folder);
    out.drawing = out.folder / "drawing.dxf";
    makeDrawing(out.drawing);
    std::ofstream(out.folder / "ezdxf_run.py") << kEzdxfScript;
    out.python = findPython();
    return out;
  }();
  // Made after f, so it goes first at exit and takes the folder with it.
  static const struct Remover {
    fs::path folder;
    ~Remover() {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  } remover{f.folder};
  return f;
}

struct Peer {
  double read = 0, write = 0, peakMb = 0;
  bool ok = false;
};

const Peer& ezdxf() {
  static Peer peer = [] {
    Peer p;
    const Files& f = files();
    if (f.python.empty()) return p;
    std::string command = f.python + " " + (f.folder / "ezdxf_run.py").string() + " " + f.drawing.string() + " " +
                          (f.folder / "ezdxf-saved.dxf").string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return p;
    long peakKb = 0;
    p.ok = std::fscanf(pipe, "%lf %lf %ld", &p.read, &p.write, &peakKb) == 3;
    pclose(pipe);
    p.peakMb = double(peakKb) / 1024;
    return p;
  }();
  return peer;
}

// Peak memory of a fresh process that loads and saves the drawing once.
double hostPeakMb() {
  static double peak = [] {
    pid_t child = fork();
    if (child == 0) {
      std::string error;
      auto db = zyn::io::readDxfFile(files().drawing.string(), "GBK", &error);
      bool ok = db && zyn::io::writeDxfFile(*db, (files().folder / "peak.dxf").string(), kPlainFiles, &error);
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    return double(usage.ru_maxrss) / 1024;
  }();
  return peak;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_HostLoad(benchmark::State& state) {
  const Files& f = files();
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::string error;
    auto db = zyn::io::readDxfFile(f.drawing.string(), "GBK", &error);
    total += seconds(std::chrono::steady_clock::now() - start);
    if (!db) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(db.get());
  }
  state.SetItemsProcessed(state.iterations() * entityCount());
  state.counters["peak_mb"] = hostPeakMb();
  if (!ezdxf().ok) {
    state.SetLabel("ezdxf not found: no ratio");
    return;
  }
  state.counters["ezdxf_read_per_load"] = ezdxf().read / (total / double(state.iterations()));
  state.counters["ezdxf_peak_mb"] = ezdxf().peakMb;
}

void BM_HostSave(benchmark::State& state) {
  const Files& f = files();
  std::string error;
  auto db = zyn::io::readDxfFile(f.drawing.string(), "GBK", &error);
  if (!db) {
    state.SkipWithError(error.c_str());
    return;
  }
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool ok = zyn::io::writeDxfFile(*db, (f.folder / "saved.dxf").string(), kPlainFiles, &error);
    total += seconds(std::chrono::steady_clock::now() - start);
    if (!ok) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * entityCount());
  if (!ezdxf().ok) {
    state.SetLabel("ezdxf not found: no ratio");
    return;
  }
  state.counters["ezdxf_write_per_save"] = ezdxf().write / (total / double(state.iterations()));
}

BENCHMARK(BM_HostLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HostSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
