// Shared test helpers: temporary folders, the fixture folder, and a host with the module loaded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "api/host.h"

namespace zyn::test {

// A fresh folder removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes bytes to a file in the folder (creating parent folders) and returns its path.
  std::filesystem::path write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);

// The shared fixture folder, or empty when it is absent.
std::filesystem::path fixturesDir();
#define ZYN_REQUIRE_FIXTURES()                                                          \
  do {                                                                                  \
    if (::zyn::test::fixturesDir().empty())                                             \
      GTEST_SKIP() << "the shared fixture folder " ZYN_FIXTURES_DIR " is absent";       \
  } while (0)

// Options for a quiet in-process host: nothing echoed, support path the build's copy.
HostOptions quietOptions();

// A host with the module loaded (or only the host, with loadModule = false).
class ModuleHost {
 public:
  explicit ModuleHost(HostOptions options = quietOptions(), bool loadModule = true);
  Host& host() { return *host_; }
  Host* operator->() { return host_.get(); }
  LoadedModule* module() { return module_; }
  // The printed value of the last expression, or "!error: ..." when evaluation failed.
  std::string eval1(const std::string& source);

 private:
  std::unique_ptr<Host> host_;
  LoadedModule* module_ = nullptr;
};

// Evaluates the expression once and fails the test when that leaves more (or fewer) nodes or
// strings of the host's result-buffer allocator live than before: a call that does not give
// back what it took. Callers that must not count the host's own first-call allocations
// evaluate the expression once before.
void expectNoLiveAllocationsLeft(ModuleHost& host, const std::string& expression);

}  // namespace zyn::test
