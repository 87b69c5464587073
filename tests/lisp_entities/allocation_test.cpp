// The entity functions give back every result buffer and string they take from the host: the
// module keeps only its current entity's data, the saved layer states and the saved layer.
#include <gtest/gtest.h>

#include "acutads.h"
#include "test_support.h"

namespace zyn::test {
namespace {

// One round of every function that takes chains or strings from the host.
constexpr const char* kRound =
    "(progn"
    " (command \"circle\" '(0 0) 1 \"pline\" '(0 0) '(1 0) '(1 1) \"\")"
    " (setq s (ssadd (entlast) (ssadd (entnext))))"
    " (getss s 1) (namess 1) (namess 1) (nextent) (getent (entnext))"
    " (socas 10) (soclw 10) (soclw 999) (modent 8 \"0\" 8 \"0\" 62 1 40 2.0 6 \"Continuous\" 39 1)"
    " (xdin (entlast) \"APP\" 1.5 2 \"t\" '(1 2 3)) (xdout (entlast) \"APP\")"
    " (savlyr) (reslyr) (kx_setlay \"墙线\") (begin \"墙线\") (begin \"立面\") (end)"
    " (pickss '(0 0) 5 \"墙线\" 2) (eragrp) (takeout 6 '(5 \"a\") '(6 \"b\")) (getlyr)"
    " (glayer \"墙线\") (gcolor \"墙线\" T)"
    " T)";

TEST(EntityAllocations, ARoundOfCallsLeavesNothingBehind) {
  ModuleHost host;
  // The first round makes the layers that later rounds save with savlyr.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(host.eval1(kRound), "T");
  const AcutAllocCounts before = acutLiveAllocations();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(host.eval1(kRound), "T");
  const AcutAllocCounts after = acutLiveAllocations();
  EXPECT_EQ(after.nodes, before.nodes);
  EXPECT_EQ(after.strings, before.strings);
}

}  // namespace
}  // namespace zyn::test
