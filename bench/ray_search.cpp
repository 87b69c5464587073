// toallextend in a drawing of 100,000 entities against one fence selection of the same fence
// ((ssget "F" ...) from the point to the view's height along the ray), both called from LISP.
// toallextend makes some thirty fence selections inside (the halving, then the bisection down to
// 1e-6); the counter "time_per_fence" is how many times longer one call takes than one LISP
// (ssget "F" ...), whose reading and evaluation of the expression weigh in as well.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "bench_host.h"
#include "db/entity_data.h"
#include "editor/editor.h"

namespace {

using zyn::db::Group;
using zyn::db::Point3;

// Lines and circles on a square grid 10 units apart.
bool fill(zyn::db::Database& db, int count) {
  const int side = int(std::ceil(std::sqrt(double(count))));
  for (int i = 0; i < count; ++i) {
    const double x = 10.0 * (i % side), y = 10.0 * (i / side);
    zyn::db::Groups g;
    if (i % 2 == 0) g = {Group(0, std::wstring(L"LINE")), Group(10, Point3{x, y, 0}), Group(11, Point3{x, y + 8, 0})};
    else g = {Group(0, std::wstring(L"CIRCLE")), Group(10, Point3{x + 5, y + 5, 0}), Group(40, 1.0)};
    if (!zyn::db::entmake(db, g).ok()) return false;
  }
  return true;
}

double secondsPerCall(zyn::Host& host, const std::string& expression, int calls) {
  host.eval(expression);  // the first call builds the spatial index
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) host.eval(expression);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_ToallextendAgainstOneFence(benchmark::State& state) {
  const int entities = zyn::bench::tiny() ? 2000 : 100000;
  const int calls = zyn::bench::tiny() ? 20 : 2000;
  zyn::Host& host = zyn::bench::sharedHost();
  if (!fill(zyn::editor::currentEditor()->database(), entities)) {
    state.SkipWithError("the drawing could not be made");
    return;
  }
  const int side = int(std::ceil(std::sqrt(double(entities))));
  const std::string c = std::to_string(10.0 * (side / 2) + 2.5);
  host.eval("(command \"zoom\" \"c\" (list " + c + " " + c + ") 100)");
  // From inside a cell, along +X: the next line is 7.5 away, well inside the view's height 100.
  const std::string ray = "(toallextend (list " + c + " " + c + ") 0.0001)";
  host.eval("(setq fence (list (list " + c + " " + c + ") (polar (list " + c + " " + c +
            ") 0.0001 (getvar \"viewsize\"))))");
  const std::string fence = "(ssget \"F\" fence)";
  const zyn::EvalResult check = host.eval(ray);
  if (!check.ok || check.values.empty() || check.values.back() == "nil") {
    state.SkipWithError("the ray met nothing");
    return;
  }
  double raySeconds = 0, fenceSeconds = 0;
  for (auto _ : state) {
    raySeconds = secondsPerCall(host, ray, calls);
    fenceSeconds = secondsPerCall(host, fence, calls);
  }
  state.counters["entities"] = entities;
  state.counters["toallextend_calls_per_s"] = raySeconds > 0 ? 1.0 / raySeconds : 0;
  state.counters["fence_selections_per_s"] = fenceSeconds > 0 ? 1.0 / fenceSeconds : 0;
  state.counters["time_per_fence"] = fenceSeconds > 0 ? raySeconds / fenceSeconds : 0;
}

BENCHMARK(BM_ToallextendAgainstOneFence)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
