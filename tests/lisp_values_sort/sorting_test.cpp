// Sorting through the in-process host: orders, duplicates, refusals, and that the relinked
// argument chain is whole again afterwards (the dispatcher releases every node).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acutads.h"
#include "test_support.h"

namespace {

struct Case {
  const char* expression;
  const char* printed;
  const char* reason;
};

zyn::HostOptions shortestDigits() {
  zyn::HostOptions options = zyn::test::quietOptions();
  options.digits = 0;
  return options;
}

class Sorting : public ::testing::Test {
 protected:
  void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(host_.eval1(c.expression), c.printed) << c.expression << "  -- " << c.reason;
  }
  // The call's result, and the node and string counts it left behind (none).
  void expectNoLeak(const std::string& expression) {
    host_.eval1(expression);  // the host's own first-call allocations settle
    const AcutAllocCounts before = acutLiveAllocations();
    host_.eval1(expression);
    const AcutAllocCounts after = acutLiveAllocations();
    EXPECT_EQ(after.nodes, before.nodes) << expression;
    EXPECT_EQ(after.strings, before.strings) << expression;
  }
  zyn::test::ModuleHost host_{shortestDigits()};
};

TEST_F(Sorting, NumbersAscendAsReals) {
  expectAll({
      {"(sort 3 1 2.5)", "(1.0 2.5 3.0)", "integers become reals in place"},
      {"(sort 5 4 3 2 1 0 -1)", "(-1.0 0.0 1.0 2.0 3.0 4.0 5.0)", "a reversed run"},
      {"(sort 2 1 2 1)", "(1.0 1.0 2.0 2.0)", "sort keeps duplicates"},
      {"(sortd 2 1 2 1)", "(1.0 2.0)", "sortd drops them"},
      {"(sortd 1 1.0 1)", "(1.0)", "1 and 1.0 are the same value"},
      {"(sortd 0.1 0.30000000000000004 0.3)", "(0.1 0.3 0.30000000000000004)", "only exact equality drops"},
      {"(sort 32767 -32768 100000.0)", "(-32768.0 32767.0 100000.0)", "the ends of the 16-bit range"},
  });
}

TEST_F(Sorting, OtherArgumentsGiveNil) {
  expectAll({
      {"(sort)", "nil", "no arguments"},
      {"(sort 1 \"x\")", "nil", "a string"},
      {"(sort 1 '(1 2))", "nil", "a point is not a number for sort"},
      {"(sort 1 nil)", "nil", "nil"},
      {"(sort 100000)", "nil", "a 32-bit integer is neither a real nor a short"},
      {"(sortd '(3 1 2))", "nil", "a quoted list is one argument"},
      {"(sort1)", "nil", "no arguments"},
      {"(sort1 '(\"a\" 1))", "nil", "the first item of a list must be a number"},
      {"(sort1 '((1) 2))", "nil", "a nested list is not a key"},
      {"(sort1 '(1 2) 3)", "nil", "a bare number is not an element"},
      {"(sort1 '(1 2) \"s\")", "nil", "a string is not an element"},
      {"(sortd1 nil)", "nil", "an empty list is nil, not an element"},
  });
}

// sort1 returns its elements between an RTLB and an RTLE of its own: a chain that is one list
// from its first node to its last, which the host hands back as that list.
TEST_F(Sorting, ElementsComeBackAsOneListInKeyOrder) {
  expectAll({
      {"(sort1 '(3 \"c\") '(1 \"a\") '(2 \"b\"))", "((1 \"a\") (2 \"b\") (3 \"c\"))",
       "by the first item; the keys keep their types"},
      {"(sort1 '(1 \"a\"))", "((1 \"a\"))", "one element is still a list of elements"},
      {"(sort1 '(2 (\"x\" (9)) \"y\") '(1 . 2) '(-5.5 7))", "((-5.5 7.0) (1 . 2) (2 (\"x\" (9)) \"y\"))",
       "a point by x, a dotted pair, a list with nested lists"},
      {"(sortd1 '(2 \"b\") '(1 \"a\") '(2.0 \"c\"))", "((1 \"a\") (2 \"b\"))",
       "2 and 2.0 are the same key; one of them stays"},
      {"(length (apply 'sort1 (repeat 2950 (setq e (cons '(1 \"x\") e)))))", "2950",
       "2950 elements are the most"},
  });
}

TEST_F(Sorting, TheArgumentChainIsWholeAgainAfterEveryCall) {
  for (const char* expression : {
           "(sort 3 1 2.5 7 -1)", "(sortd 2 1 2 1 2)", "(sort 1 \"x\" 3)",
           "(sort1 '(3 \"c\") '(1 \"a\") '(2 \"b\"))", "(sortd1 '(1 \"a\") '(1 \"b\") '(0 (\"n\" (2 . 3))))",
           "(sort1 '(5.0 0.0) '(2.0 9.0 1.0))", "(sort1 '(1 \"a\") 2)",
       })
    expectNoLeak(expression);
}

TEST_F(Sorting, CapacitiesAreFixed) {
  expectAll({
      {"(length (apply 'sort (repeat 3000 (setq n (cons 1 n)))))", "3000", "3000 numbers are the most"},
      {"(apply 'sort (repeat 3001 (setq n (cons 1 n))))", "nil", "one more gives no result"},
      {"(apply 'sort1 (repeat 2951 (setq e (cons '(1 \"x\") e))))", "nil", "one more gives no result"},
  });
  expectNoLeak("(apply 'sort (repeat 3001 (setq m (cons 1 m))))");
}

}  // namespace
