// A crossing selection of a small window in a drawing of 1,000 entities and in one of 100,000,
// in the same run. The counter "large_per_small" is how many times longer one selection takes
// in the large drawing; the spatial index keeps it near 1 where a walk over every entity would
// make it 100.
//
// A crossing window over a large part of a dense drawing of 100,000 entities on a dozen layers,
// against one walk of model space that reads each entity's layer, in the same run. The counter
// "candidate_per_walked" is how many times longer the selection spends on each entity the
// index gives it than the walk spends on each entity.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "acedss.h"
#include "acedssget.h"
#include "api/host.h"
#include "db/entity_data.h"
#include "editor/editor.h"
#include "editor/selection/spatial_index.h"
#include "bench_host.h"

namespace {

using zyn::bench::secondsOf;
using zyn::bench::tiny;


using zyn::db::Group;
using zyn::db::Point3;

const wchar_t* const kLayers[] = {L"0",          L"A-WALL",      L"A-DOOR",      L"A-GLAZ",
                                  L"A-FURN",     L"A-FLOR-PATT", L"S-COLS",      L"S-BEAM",
                                  L"M-DUCT",     L"E-LITE",      L"A-ANNO-DIMS", L"A-ANNO-TEXT"};

// Lines, circles, arcs and bulged polylines on a square grid 10 units apart; with `layers`,
// the entities take the layers above in turn.
bool fill(zyn::db::Database& db, int count, bool layers = false) {
  const int side = int(std::ceil(std::sqrt(double(count))));
  for (int i = 0; i < count; ++i) {
    const double x = 10.0 * (i % side), y = 10.0 * (i / side);
    zyn::db::Groups g;
    switch (i % 4) {
      case 0: g = {Group(0, std::wstring(L"LINE")), Group(10, Point3{x, y, 0}), Group(11, Point3{x + 5, y + 3, 0})}; break;
      case 1: g = {Group(0, std::wstring(L"CIRCLE")), Group(10, Point3{x + 4, y + 4, 0}), Group(40, 2.0)}; break;
      case 2:
        g = {Group(0, std::wstring(L"ARC")), Group(10, Point3{x + 4, y + 4, 0}), Group(40, 3.0), Group(50, 0.0),
             Group(51, 2.0)};
        break;
      default:
        g = {Group(0, std::wstring(L"LWPOLYLINE")), Group(100, std::wstring(L"AcDbEntity")),
             Group(100, std::wstring(L"AcDbPolyline")), Group(90, int32_t(2)), Group(70, int32_t(0)),
             Group(10, Point3{x, y, 0}, true), Group(42, 0.5), Group(10, Point3{x + 6, y, 0}, true)};
        break;
    }
    if (layers) g.insert(g.begin() + 1, Group(8, std::wstring(kLayers[(i / 4) % std::size(kLayers)])));
    if (!zyn::db::entmake(db, g).ok()) return false;
  }
  return true;
}

// Seconds for one crossing selection of a window about one grid cell in the middle.
double secondsPerSelection(int entities, int selections, int& found) {
  zyn::HostOptions options;
  options.echoToStreams = false;
  zyn::Host host(options);
  zyn::editor::Editor& editor = host.editor();
  if (!fill(editor.database(), entities)) return -1;
  const int side = int(std::ceil(std::sqrt(double(entities))));
  const double c = 10.0 * (side / 2);
  const ads_point a = {c - 1, c - 1, 0}, b = {c + 7, c + 7, 0};
  ads_name ss;
  // The first selection builds the index.
  if (acedSSGet(L"C", a, b, nullptr, ss) != RTNORM) return -1;
  acedSSLength(ss, &found);
  acedSSFree(ss);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < selections; ++i) {
    if (acedSSGet(L"C", a, b, nullptr, ss) != RTNORM) return -1;
    acedSSFree(ss);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / selections;
}

void BM_CrossingSmallWindowSmallAgainstLargeDrawing(benchmark::State& state) {
  const int small = tiny() ? 100 : 1000, large = tiny() ? 2000 : 100000;
  const int selections = tiny() ? 50 : 2000;
  double smallSeconds = 0, largeSeconds = 0;
  int smallFound = 0, largeFound = 0;
  for (auto _ : state) {
    smallSeconds = secondsPerSelection(small, selections, smallFound);
    largeSeconds = secondsPerSelection(large, selections, largeFound);
    if (smallSeconds < 0 || largeSeconds < 0) {
      state.SkipWithError("a drawing could not be made or the window chose nothing");
      break;
    }
  }
  state.counters["small_entities"] = small;
  state.counters["large_entities"] = large;
  state.counters["found_small"] = smallFound;
  state.counters["found_large"] = largeFound;
  state.counters["us_per_selection_small"] = smallSeconds * 1e6;
  state.counters["us_per_selection_large"] = largeSeconds * 1e6;
  state.counters["large_per_small"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
}

BENCHMARK(BM_CrossingSmallWindowSmallAgainstLargeDrawing)->Iterations(1)->Unit(benchmark::kMillisecond);

// The walk of the yardstick: each model-space entity in the order of creation, and its layer.
size_t walkReadingLayers(const zyn::db::Database& db) {
  size_t letters = 0;
  for (zyn::db::ObjectId id = db.firstEntity(); !id.isNull(); id = db.nextEntity(id)) {
    const zyn::db::Object* o = db.get(id);
    const zyn::db::Group* layer = o ? o->find(8) : nullptr;
    if (layer && layer->str()) letters += layer->str()->size();
  }
  return letters;
}

void BM_CrossingDenseWindowAgainstWalk(benchmark::State& state) {
  const int entities = tiny() ? 2000 : 100000;
  const int rounds = tiny() ? 2 : 9;
  zyn::HostOptions options;
  options.echoToStreams = false;
  zyn::Host host(options);
  zyn::editor::Editor& editor = host.editor();
  if (!fill(editor.database(), entities, true)) {
    state.SkipWithError("the drawing could not be made");
    return;
  }
  // A window over the middle third of the drawing each way: about a ninth of its entities.
  const int side = int(std::ceil(std::sqrt(double(entities))));
  const double lo = 10.0 * (side / 3) - 1, hi = 10.0 * (2 * side / 3) + 1;
  const ads_point a = {lo, lo, 0}, b = {hi, hi, 0};
  std::vector<zyn::db::ObjectId> near;
  zyn::editor::spatialIndex(editor).query({lo, lo, hi, hi}, editor.database().modelSpace(), near);
  const double candidates = double(near.size());
  std::vector<double> selectSeconds, walkSeconds;
  int found = 0;
  size_t letters = 0;
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      ads_name ss;
      int rc = RTNORM;
      selectSeconds.push_back(secondsOf([&] { rc = acedSSGet(L"C", a, b, nullptr, ss); }));
      if (rc != RTNORM) {
        state.SkipWithError("the window chose nothing");
        return;
      }
      acedSSLength(ss, &found);
      acedSSFree(ss);
      walkSeconds.push_back(secondsOf([&] { letters = walkReadingLayers(editor.database()); }));
      benchmark::DoNotOptimize(letters);
    }
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double perCandidate = median(selectSeconds) / candidates;
  const double perWalked = median(walkSeconds) / entities;
  state.counters["entities"] = entities;
  state.counters["candidates"] = candidates;
  state.counters["found"] = found;
  state.counters["ns_per_candidate"] = perCandidate * 1e9;
  state.counters["ns_per_walked"] = perWalked * 1e9;
  state.counters["candidate_per_walked"] = perWalked > 0 ? perCandidate / perWalked : 0;
}

BENCHMARK(BM_CrossingDenseWindowAgainstWalk)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
