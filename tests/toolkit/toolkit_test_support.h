// What the toolkit's tests share: a host with the module loaded, the command line's text, and
// the count of the host allocator's live nodes and strings around a piece of work.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "acutads.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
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
  // An insert at `at` of a new block EMPTY that holds no entities, so that it has no extents.
  void postEmptyBlockReference(const AcGePoint3d& at, AcDbObjectId& id) {
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"EMPTY");
    AcDbObjectId blockId;
    ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
    block->close();
    blocks->close();
    ASSERT_EQ(KxPostToDb(new AcDbBlockReference(at, blockId), id), Acad::eOk);
  }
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
