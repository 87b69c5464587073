// The command continuation that feeds a chain of points: each point one step of the running
// command, an empty input after the last, and every node released, also on a cancel.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "acedcmd.h"
#include "acutads.h"
#include "editor/editor.h"
#include "common/point_feed_callback.h"
#include "test_support.h"

using zyn::common::feedPointsCallback;
using zyn::common::startPointFedCommand;

namespace {

resbuf* chain(const std::vector<std::array<double, 3>>& points) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const auto& p : points) {
    resbuf* node = acutNewRb(RT3DPOINT);
    node->resval.rpoint[0] = p[0];
    node->resval.rpoint[1] = p[1];
    node->resval.rpoint[2] = p[2];
    *tail = node;
    tail = &node->rbnext;
  }
  return head;
}

class PointFeed : public ::testing::Test {
 protected:
  std::vector<std::string> commandTokens() {
    std::vector<std::string> tokens;
    for (const std::string& line : host_->transcript().lines())
      if (line.rfind("cmd:", 0) == 0) tokens.push_back(line);
    return tokens;
  }
  zyn::test::ModuleHost host_;
};

TEST_F(PointFeed, FeedsEachPointThenEndsTheCommand) {
  host_.eval1("(setq warm 1)");
  const long before = acutLiveAllocations().nodes;
  host_->transcript().clear();
  ASSERT_EQ(startPointFedCommand(L"line", chain({{0, 0, 2}, {3, 0, 2}, {3, 4, 2}})), RTNORM);
  zyn::editor::currentEditor()->commands().runCallbacks();
  // The command name, then one point a step, then the empty input after the last point.
  const std::vector<std::string> tokens = commandTokens();
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0], "cmd: line");
  EXPECT_EQ(tokens[4], "cmd: ") << "Enter ends the command";
  EXPECT_EQ(host_.eval1("(cdr (assoc 11 (entget (entlast))))"), "(3.0 4.0 2.0)");
  EXPECT_EQ(host_.eval1("(cdr (assoc 10 (entget (entnext))))"), "(0.0 0.0 2.0)") << "two lines from three points";
  EXPECT_EQ(acutLiveAllocations().nodes, before) << "every node of the chain is released";
}

TEST_F(PointFeed, CancelReleasesTheRestOfTheChain) {
  host_.eval1("(setq warm 1)");
  const long before = acutLiveAllocations().nodes;
  ASSERT_EQ(startPointFedCommand(L"line", chain({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})), RTNORM);
  zyn::editor::currentEditor()->commands().cancel();
  zyn::editor::currentEditor()->commands().runCallbacks();
  EXPECT_EQ(acutLiveAllocations().nodes, before);
  EXPECT_EQ(host_.eval1("(entlast)"), "nil") << "nothing drawn";
}

TEST_F(PointFeed, RefusedCommandStillReleasesTheChain) {
  host_.eval1("(setq warm 1)");
  const long before = acutLiveAllocations().nodes;
  EXPECT_NE(startPointFedCommand(L"nosuchcommand", chain({{0, 0, 0}, {1, 0, 0}})), RTNORM);
  zyn::editor::currentEditor()->commands().runCallbacks();
  EXPECT_EQ(acutLiveAllocations().nodes, before);
}

TEST_F(PointFeed, NullDataReturnsAtOnce) {
  host_->transcript().clear();
  EXPECT_EQ(feedPointsCallback(nullptr), 0);
  EXPECT_TRUE(commandTokens().empty());
}

}  // namespace
