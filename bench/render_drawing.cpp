// Rendering a drawing of 100,000 entities against loading it from DXF, in the same run: the
// ratio of the picture's cost to the load's is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "api/host.h"
#include "db/database.h"
#include "db/entity_data.h"
#include "io/drawing_picture.h"
#include "io/dxf_file.h"
#include "io/picture_writer.h"

namespace {

using zyn::db::Point3;

int entityCount() {
  const char* tiny = std::getenv("ZYN_BENCH_TINY");
  return tiny && *tiny && std::string(tiny) != "0" ? 1000 : 100000;
}

zyn::Host& sharedHost() {
  static std::unique_ptr<zyn::Host> host = [] {
    zyn::HostOptions options;
    options.echoToStreams = false;
    options.support = {ZYN_SUPPORT_DIR};
    return std::make_unique<zyn::Host>(options);
  }();
  return *host;
}

// Lines, arcs, circles, polylines with bulges, solids and texts on a grid, in six colours.
std::string drawingFile() {
  static std::string path = [] {
    zyn::db::Database db;
    int n = entityCount();
    for (int i = 0; i < n; ++i) {
      double x = (i % 300) * 10.0, y = (i / 300) * 10.0;
      int colour = 1 + i % 6;
      zyn::db::Groups g;
      auto add = [&g](int code, zyn::db::Value v, bool flat = false) { g.emplace_back(code, std::move(v), flat); };
      auto type = [&add](const wchar_t* name) { add(0, std::wstring(name)); };
      switch (i % 6) {
        case 0: type(L"LINE"), add(10, Point3{x, y, 0}), add(11, Point3{x + 8, y + 5, 0}); break;
        case 1: type(L"CIRCLE"), add(10, Point3{x + 4, y + 4, 0}), add(40, 3.0); break;
        case 2: type(L"ARC"), add(10, Point3{x + 4, y + 4, 0}), add(40, 3.0), add(50, 30.0), add(51, 250.0); break;
        case 3:
          type(L"LWPOLYLINE"), add(90, 3), add(70, 1), add(10, Point3{x, y, 0}, true), add(42, 0.4);
          add(10, Point3{x + 8, y, 0}, true), add(10, Point3{x + 8, y + 8, 0}, true);
          break;
        case 4:
          type(L"SOLID"), add(10, Point3{x, y, 0}), add(11, Point3{x + 6, y, 0});
          add(12, Point3{x, y + 6, 0}), add(13, Point3{x + 6, y + 6, 0});
          break;
        default: type(L"TEXT"), add(10, Point3{x, y, 0}), add(40, 2.5), add(1, std::wstring(L"T")); break;
      }
      add(62, colour);
      zyn::db::entmake(db, g);
    }
    std::string file = (std::filesystem::temp_directory_path() / ("zyn_bench_render_" + std::to_string(::getpid()) + ".dxf")).string();
    std::string error;
    if (!zyn::io::writeDxfFile(db, file, sharedHost().platformSettings(), &error)) {
      std::fprintf(stderr, "bench: %s\n", error.c_str());
      std::exit(1);
    }
    return file;
  }();
  return path;
}

std::unique_ptr<zyn::db::Database> load() {
  std::string error;
  auto db = zyn::io::readDxfFile(drawingFile(), "GBK", &error);
  if (!db) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::exit(1);
  }
  return db;
}

void BM_LoadDxf(benchmark::State& state) {
  sharedHost();
  for (auto _ : state) benchmark::DoNotOptimize(load());
  state.SetItemsProcessed(state.iterations() * entityCount());
}

// The list of primitives alone.
void BM_PicturePrimitives(benchmark::State& state) {
  sharedHost();
  auto db = load();
  for (auto _ : state) {
    zyn::io::FontCache fonts(sharedHost().platformSettings());
    benchmark::DoNotOptimize(zyn::io::drawingPicture(*db, fonts));
  }
  state.SetItemsProcessed(state.iterations() * entityCount());
}

// The whole picture: primitives and the PNG.
void BM_RenderPng(benchmark::State& state) {
  sharedHost();
  auto db = load();
  for (auto _ : state) {
    zyn::io::FontCache fonts(sharedHost().platformSettings());
    zyn::io::Picture picture = zyn::io::drawingPicture(*db, fonts);
    std::string bytes, error;
    if (!zyn::io::encodePicture(picture, zyn::io::PictureFormat::Png, bytes, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * entityCount());
}

BENCHMARK(BM_LoadDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturePrimitives)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPng)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double load = times_["BM_LoadDxf"];
    if (load <= 0) return;
    for (const char* name : {"BM_PicturePrimitives", "BM_RenderPng"})
      if (times_.count(name)) std::printf("%s / BM_LoadDxf = %.2f\n", name, times_[name] / load);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove(drawingFile());
  return 0;
}
