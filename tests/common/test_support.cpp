// Shared test helpers (see test_support.h).
#include "test_support.h"

#include <fstream>
#include <iterator>
#include <random>

#include "acutads.h"

namespace zyn::test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("zyn3-test-" + std::to_string(rd()) + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const {
  auto file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path fixturesDir() {
  std::filesystem::path dir = ZYN_FIXTURES_DIR;
  return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

HostOptions quietOptions() {
  HostOptions options;
  options.echoToStreams = false;
  options.support = {ZYN_SUPPORT_DIR};
  return options;
}

ModuleHost::ModuleHost(HostOptions options, bool loadModule) {
  host_ = std::make_unique<Host>(std::move(options));
  if (!loadModule) return;
  std::string error;
  module_ = host_->loadModule(ZYN_MODULE_PATH, &error);
  if (module_ == nullptr) ADD_FAILURE() << "the module did not load: " << error;
}

std::string ModuleHost::eval1(const std::string& source) {
  EvalResult r = host_->eval(std::string_view(source));
  if (!r.ok) return "!error: " + r.error;
  return r.values.empty() ? std::string() : r.values.back();
}

void expectNoLiveAllocationsLeft(ModuleHost& host, const std::string& expression) {
  const AcutAllocCounts before = acutLiveAllocations();
  host->eval(std::string_view(expression));
  const AcutAllocCounts after = acutLiveAllocations();
  EXPECT_EQ(after.nodes, before.nodes) << "result buffers left live by " << expression;
  EXPECT_EQ(after.strings, before.strings) << "strings left live by " << expression;
}

}  // namespace zyn::test
