// Helpers of the platform tests: a host with drives, the current folder restored, folder listings.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/host.h"
#include "test_support.h"

namespace zyn::test {

// Changes the current folder for the scope of a test and restores it.
class CurrentFolderScope {
 public:
  explicit CurrentFolderScope(const std::filesystem::path& folder) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolderScope() {
    std::error_code ec;
    std::filesystem::current_path(saved_, ec);
  }

 private:
  std::filesystem::path saved_;
};

// A quiet host whose drive C is the folder, with the given support entries.
inline std::unique_ptr<Host> hostWithDriveC(const std::filesystem::path& folder,
                                            std::vector<std::string> support = {}) {
  HostOptions options = quietOptions();
  options.drives = {{'C', folder.string()}};
  options.support = std::move(support);
  return std::make_unique<Host>(std::move(options));
}

// The names of the entries of a folder.
inline std::set<std::string> entryNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace zyn::test
