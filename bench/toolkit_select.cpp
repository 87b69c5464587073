// SSGet by window over 100,000 lines of model space against one plain walk of model space that
// opens each entity for read and reads its extents, in the same drawing and the same run. The
// counter "ssget_per_walk" is how many times longer the selection takes than the bare walk;
// "selected" is how many lines the window held (a quarter of the grid).
#include <benchmark/benchmark.h>

#include <chrono>

#include "KxAdsClass.h"
#include "api/host.h"
#include "arxBaseTools.h"
#include "bench_host.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"

namespace {

using zyn::bench::secondsOf;

using zyn::bench::tiny;

// count short lines on a grid of 1000 columns, 10 apart.
bool drawGrid(int count) {
  for (int i = 0; i < count; ++i) {
    const double x = 10.0 * (i % 1000), y = 10.0 * (i / 1000);
    auto* line = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 5, y + 3, 0));
    if (KxPostToDb(line) != Acad::eOk) {
      delete line;
      return false;
    }
  }
  return true;
}

// One walk of model space: every entity opened for read, its extents read, closed.
long walkModelSpace() {
  AcDbBlockTable* blocks = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return -1;
  AcDbBlockTableRecord* space = nullptr;
  const Acad::ErrorStatus es = blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
  blocks->close();
  if (es != Acad::eOk) return -1;
  AcDbBlockTableRecordIterator* iter = nullptr;
  space->newIterator(iter, true, true);
  long seen = 0;
  AcDbExtents box;
  for (iter->start(true, true); !iter->done(); iter->step(true, true)) {
    AcDbEntity* entity = nullptr;
    if (iter->getEntity(entity, AcDb::kForRead, false) != Acad::eOk) continue;
    if (entity->getGeomExtents(box) == Acad::eOk) ++seen;
    entity->close();
  }
  delete iter;
  space->close();
  return seen;
}

void BM_SSGetWindowAgainstAWalk(benchmark::State& state) {
  const int count = tiny() ? 1000 : 100000;
  zyn::HostOptions options;
  options.echoToStreams = false;
  zyn::Host host(options);
  if (!drawGrid(count)) {
    state.SkipWithError("a line could not be made");
    return;
  }
  // The window covers the lower half of the rows and the left half of the columns.
  const double rows = count / 1000.0;
  const AcGePoint3d lo(-1, -1, 0), hi(4999.5 + 1, 10.0 * rows / 2 - 1, 0);
  double select = 0, walk = 0;
  long selected = 0, walked = 0;
  for (auto _ : state) {
    CKxSelSet set;
    select = secondsOf([&] { set.SSGet(L"W", lo, hi, nullptr, nullptr); });
    selected = set.Length();
    walk = secondsOf([&] { walked = walkModelSpace(); });
  }
  state.counters["entities"] = count;
  state.counters["walked"] = walked;
  state.counters["selected"] = selected;
  state.counters["ms_ssget_window"] = select * 1e3;
  state.counters["ms_walk"] = walk * 1e3;
  state.counters["ssget_per_walk"] = walk > 0 ? select / walk : 0;
}

BENCHMARK(BM_SSGetWindowAgainstAWalk)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
