// A host with the module loaded whose drive C: is a fresh temporary folder, and small helpers
// for the file functions' tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace files_test {

class DriveHost {
 public:
  // support: the support path entries (ACADPREFIX); none keeps the build's support folder.
  explicit DriveHost(std::vector<std::string> support = {});
  zyn::Host& host() { return modules_.host(); }
  const std::filesystem::path& root() const { return dir_.path(); }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
  std::filesystem::path write(const std::string& name, const std::string& bytes) const {
    return dir_.write(name, bytes);
  }
  // The printed value of the expression, or "!error: ..." (see ModuleHost::eval1).
  std::string eval(const std::string& source) { return modules_.eval1(source); }
  // What the module printed on the command line since the last call.
  std::string printed();

 private:
  zyn::test::TempDir dir_;
  zyn::test::ModuleHost modules_;
};

// The names in a folder (not recursive), sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

}  // namespace files_test
