// The dimension setup gives back every result buffer it takes: the table lookups it releases at
// once, the saved text style's string when the next call replaces it, and the commands' tokens.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using zyn::test::ModuleHost;

// The support path is the build's copy (the tick block and acad.lin); its first entry is no
// system folder of the add-on, so VELDO.DAT is looked for in the current folder and the defaults
// apply when it is not there.
TEST(DimensionSetupMemory, EachCallLeavesNoLiveAllocations) {
  ModuleHost host;
  // The first call keeps the text style it saved (one string) for resfnt, as long as the module
  // lives; every later call releases the string it replaces.
  EXPECT_EQ(host.eval1("(schdim \"DIMN\")"), "1.0");
  EXPECT_EQ(host.eval1("(list (getvar \"dimstyle\") (getvar \"textstyle\"))"), "(\"dimn\" \"dim_font\")")
      << "the setup ran: DIMSCALE 1 gives the base style itself, and dim_font stays current";
  zyn::test::expectNoLiveAllocationsLeft(host, "(schdim \"DIMN\")");  // a later call: the lookups find the records
  zyn::test::expectNoLiveAllocationsLeft(host, "(schdim1 \"normal\")");
  EXPECT_EQ(host.eval1("(getvar \"textstyle\")"), "\"dim_font\"")
      << "schdim1 put back what it saved, which the schdim before left current";
  zyn::test::expectNoLiveAllocationsLeft(host, "(progn (setvar \"dimscale\" 0.5) (schdim \"DIMA\"))");
  EXPECT_EQ(host.eval1("(getvar \"dimstyle\")"), "\"DIMA50\"") << "the copies of the scale were made";
  zyn::test::expectNoLiveAllocationsLeft(host, "(resfnt)");
}

}  // namespace
