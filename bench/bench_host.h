// What the benchmarks share: the tiny-size switch of CI runs and a host with the module loaded.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "api/host.h"

namespace zyn::bench {

// ZYN_BENCH_TINY=1 asks for one quick run at a tiny size.
inline bool tiny() { return std::getenv("ZYN_BENCH_TINY") != nullptr; }

// The seconds the work takes, by the steady clock.
template <class Work>
double secondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One quiet host for the whole benchmark program, with the module loaded; the support path is
// the build's support folder unless another is given at the first call.
inline Host& sharedHost(const std::string& support = ZYN_SUPPORT_DIR) {
  static std::unique_ptr<Host> host = [&] {
    HostOptions options;
    options.echoToStreams = false;
    options.support = {support};
    auto h = std::make_unique<Host>(options);
    std::string error;
    if (h->loadModule(ZYN_MODULE_PATH, &error) == nullptr) {
      std::fprintf(stderr, "bench: %s\n", error.c_str());
      std::exit(1);
    }
    return h;
  }();
  return *host;
}

}  // namespace zyn::bench
