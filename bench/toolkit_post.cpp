// 100,000 lines posted to model space through the toolkit's KxPostToDb against the same lines
// made with entmake, from C (acdbEntMake, the service behind LISP's entmake) and from LISP, each
// into a fresh drawing, in the same run. The counters "entmake_per_post" and
// "lisp_entmake_per_post" are how many times longer entmake takes than KxPostToDb.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "acdbads.h"
#include "acutads.h"
#include "api/host.h"
#include "arxBaseTools.h"
#include "bench_host.h"
#include "dbents.h"

namespace {

using zyn::bench::secondsOf;

using zyn::bench::tiny;

// The i-th line of the run: a short diagonal on a grid, so that no two lines coincide.
void lineEnds(int i, ads_point from, ads_point to) {
  from[X] = 10.0 * (i % 1000), from[Y] = 10.0 * (i / 1000), from[Z] = 0.0;
  to[X] = from[X] + 5.0, to[Y] = from[Y] + 3.0, to[Z] = 0.0;
}

zyn::HostOptions quiet() {
  zyn::HostOptions options;
  options.echoToStreams = false;
  return options;
}

// Seconds for count lines through KxPostToDb into a new drawing; -1 on a failure.
double postSeconds(int count) {
  zyn::Host host(quiet());
  bool ok = true;
  const double seconds = secondsOf([&] {
    for (int i = 0; i < count && ok; ++i) {
      ads_point a, b;
      lineEnds(i, a, b);
      auto* line = new AcDbLine(AcGePoint3d(a[X], a[Y], a[Z]), AcGePoint3d(b[X], b[Y], b[Z]));
      if (KxPostToDb(line) != Acad::eOk) {
        delete line;
        ok = false;
      }
    }
  });
  return ok ? seconds : -1;
}

// Seconds for the same lines through acdbEntMake.
double entmakeSeconds(int count) {
  zyn::Host host(quiet());
  bool ok = true;
  const double seconds = secondsOf([&] {
    for (int i = 0; i < count && ok; ++i) {
      ads_point a, b;
      lineEnds(i, a, b);
      resbuf* data = acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0);
      ok = data != nullptr && acdbEntMake(data) == RTNORM;
      acutRelRb(data);
    }
  });
  return ok ? seconds : -1;
}

// Seconds for the same lines made by LISP's entmake in one loop.
double lispEntmakeSeconds(int count) {
  zyn::Host host(quiet());
  const std::string program = "(setq i 0 n " + std::to_string(count) +
                              ")"
                              "(while (< i n)"
                              "  (setq x (* 10.0 (rem i 1000)) y (* 10.0 (/ i 1000)))"
                              "  (entmake (list '(0 . \"LINE\") (list 10 x y 0.0) (list 11 (+ x 5.0) (+ y 3.0) 0.0)))"
                              "  (setq i (1+ i)))";
  zyn::EvalResult result;
  const double seconds = secondsOf([&] { result = host.eval(std::string_view(program)); });
  return result.ok ? seconds : -1;
}

void BM_PostToDbAgainstEntmake(benchmark::State& state) {
  const int count = tiny() ? 1000 : 100000;
  double post = 0, entmake = 0, lisp = 0;
  for (auto _ : state) {
    post = postSeconds(count);
    entmake = entmakeSeconds(count);
    lisp = lispEntmakeSeconds(count);
    if (post < 0 || entmake < 0 || lisp < 0) {
      state.SkipWithError("a line could not be made");
      break;
    }
  }
  state.counters["lines"] = count;
  state.counters["ms_post"] = post * 1e3;
  state.counters["ms_entmake"] = entmake * 1e3;
  state.counters["ms_lisp_entmake"] = lisp * 1e3;
  state.counters["entmake_per_post"] = post > 0 ? entmake / post : 0;
  state.counters["lisp_entmake_per_post"] = post > 0 ? lisp / post : 0;
}

BENCHMARK(BM_PostToDbAgainstEntmake)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
