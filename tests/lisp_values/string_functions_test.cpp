// The string functions give back every result buffer and string they take, whatever their
// arguments. What they return is in tests/scenarios/string_functions.cases.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(StringFunctions, NoLeakWhateverTheArguments) {
  zyn::test::ModuleHost host;
  for (const char* expression :
       {R"((kx_substr "ABCDE" 2 3))", R"((kx_substr 1 2 3))", R"((kx_strlen "x"))",
        R"((mkstr1 "a\"b"))", R"((mkstr2 7.8))", R"((KxWcMatch "a" "A"))", "(rndname)"})
    zyn::test::expectNoLiveAllocationsLeft(host, expression);
}

}  // namespace
