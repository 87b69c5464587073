// The drive-mapped host of the file functions' tests.
#include "files_host.h"

#include <algorithm>

namespace files_test {

namespace {

zyn::HostOptions driveOptions(const std::filesystem::path& root, std::vector<std::string> support) {
  zyn::HostOptions options = zyn::test::quietOptions();
  options.drives = {{'C', root.string()}};
  if (!support.empty()) options.support = std::move(support);
  return options;
}

}  // namespace

DriveHost::DriveHost(std::vector<std::string> support) : modules_(driveOptions(dir_.path(), std::move(support))) {
  modules_->commandLine().clearCaptured();
}

std::string DriveHost::printed() {
  std::string text = modules_->commandLine().captured();
  modules_->commandLine().clearCaptured();
  return text;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace files_test
