// What the toolkit's tests share: a host with the module loaded, the command line's text, and
// the count of the host allocator's live nodes and strings around a piece of work.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "acutads.h"
#include "test_support.h"

namespace zyn::test {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = std::make_unique<ModuleHost>(quietOptions()); }
  // What the command line has shown since the last call.
  std::string printed() {
    std::string text = host_->host().commandLine().captured();
    host_->host().commandLine().clearCaptured();
    return text;
  }
  std::string eval(const std::string& source) { return host_->eval1(source); }
  std::unique_ptr<ModuleHost> host_;
};

// The allocator's live nodes and strings are the same after the work as before it.
template <class Work>
::testing::AssertionResult leavesNothingLive(Work work) {
  const AcutAllocCounts before = acutLiveAllocations();
  work();
  const AcutAllocCounts after = acutLiveAllocations();
  if (before.nodes == after.nodes && before.strings == after.strings) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "nodes " << before.nodes << " -> " << after.nodes << ", strings "
                                       << before.strings << " -> " << after.strings;
}

}  // namespace zyn::test
