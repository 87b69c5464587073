// Sorting through the in-process host: the relinked argument chain is whole again after every
// call (the dispatcher releases every node), also when the call is refused. The orders,
// duplicates and refusals as LISP sees them are in tests/scenarios/sorting.cases.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

zyn::HostOptions shortestDigits() {
  zyn::HostOptions options = zyn::test::quietOptions();
  options.digits = 0;
  return options;
}

class Sorting : public ::testing::Test {
 protected:
  // The call leaves no node or string behind.
  void expectNoLeak(const std::string& expression) {
    host_.eval1(expression);  // the host's own first-call allocations settle
    zyn::test::expectNoLiveAllocationsLeft(host_, expression);
  }
  zyn::test::ModuleHost host_{shortestDigits()};
};

TEST_F(Sorting, TheArgumentChainIsWholeAgainAfterEveryCall) {
  for (const char* expression : {
           "(sort 3 1 2.5 7 -1)", "(sortd 2 1 2 1 2)", "(sort 1 \"x\" 3)",
           "(sort1 '(3 \"c\") '(1 \"a\") '(2 \"b\"))", "(sortd1 '(1 \"a\") '(1 \"b\") '(0 (\"n\" (2 . 3))))",
           "(sort1 '(5.0 0.0) '(2.0 9.0 1.0))", "(sort1 '(1 \"a\") 2)",
       })
    expectNoLeak(expression);
}

// 3001 numbers are one more than sort takes: the refused call gives back its chain too.
TEST_F(Sorting, ACallOverTheCapacityLeavesNothingBehind) {
  expectNoLeak("(apply 'sort (repeat 3001 (setq m (cons 1 m))))");
}

}  // namespace
