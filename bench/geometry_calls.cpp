// lxa, axa and ptoa called a million times each through the zyn3 program, each against a
// million calls of the built-in polar run the same way in the same iteration. The counter
// "per_polar" is the ratio of the two wall times (process start included in both).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

long callsPerRun() { return std::getenv("ZYN_BENCH_TINY") ? 1000 : 1000000; }

// Wall seconds of `zyn3 eval (repeat N body)`, or a negative value when it fails.
double timeRepeat(const std::string& body) {
  const std::string program = "(repeat " + std::to_string(callsPerRun()) + " " + body + ")";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(ZYN3_PATH), const_cast<char*>("eval"),
                  const_cast<char*>(program.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawn(&pid, ZYN3_PATH, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void compareWithPolar(benchmark::State& state, const std::string& body) {
  double ratioSum = 0.0;
  for (auto _ : state) {
    const double call = timeRepeat(body);
    const double polar = timeRepeat("(polar '(0 0) 0.5 10)");
    if (call < 0 || polar < 0) {
      state.SkipWithError(("zyn3 failed on " + body + " or on polar").c_str());
      return;
    }
    state.SetIterationTime(call);
    ratioSum += call / polar;
  }
  state.counters["per_polar"] = ratioSum / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * callsPerRun());
}

void BM_Lxa(benchmark::State& state) { compareWithPolar(state, "(lxa '(-20 8.5) '(20 8.5) '(0 0) 10)"); }
void BM_Axa(benchmark::State& state) { compareWithPolar(state, "(axa '(0 0) 5 '(8 0) 5)"); }
void BM_Ptoa(benchmark::State& state) { compareWithPolar(state, "(ptoa '(0 0) 0.5 '(2 0))"); }

BENCHMARK(BM_Lxa)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Axa)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ptoa)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
