// Numbers as the DXF writer formats them: reals in the shortest form that reads back as the
// same double (the form std::to_chars gives, with ".0" after a whole number), handles in
// upper-case hexadecimal.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "io/dxf_numbers.h"

namespace zyn::io {
namespace {

std::string real(double value) {
  char text[kNumberRoom];
  return std::string(text, writeReal(text, value));
}

// The reference: std::to_chars's shortest form, with ".0" when it has neither point nor exponent.
std::string shortest(double value) {
  char text[64];
  std::string s(text, std::to_chars(text, text + sizeof text, value).ptr);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

TEST(DxfNumbers, RealsTakeTheShortestFormThatReadsBack) {
  struct Row {
    double value;
    const char* text;
    const char* why;
  } rows[] = {
      {0.0, "0.0", "zero gets its point"},
      {-0.0, "-0.0", "a negative zero keeps its sign"},
      {1.0, "1.0", "a whole number gets .0"},
      {-12.0, "-12.0", "negative whole number"},
      {0.5, "0.5", "one decimal"},
      {-1.25, "-1.25", "two decimals"},
      {0.005, "0.005", "the plain form wins a tie with 5e-03"},
      {0.1, "0.1", "0.1 is not exact in binary but reads back from one digit"},
      {100000.0, "1e+05", "the scientific form is shorter than 100000"},
      {12345.0, "12345.0", "no shorter scientific form"},
      {1e15, "1e+15", "a large power of ten"},
      {447.17192733188415, "447.17192733188415", "seventeen digits are needed"},
      {std::numeric_limits<double>::infinity(), "0.0", "what is not finite is written as 0"},
      {std::nan(""), "0.0", "not a number"},
  };
  for (const Row& r : rows) EXPECT_EQ(real(r.value), r.text) << r.why;
}

TEST(DxfNumbers, RealsAgreeWithTheShortestFormOverManyValues) {
  std::mt19937_64 random(20260101);
  std::uniform_real_distribution<double> wide(-1e7, 1e7);
  std::uniform_int_distribution<int64_t> whole(-2000000000000000, 2000000000000000);
  std::uniform_int_distribution<int> decimals(0, 3), digits(1, 17);
  for (int i = 0; i < 200000; ++i) {
    double v;
    switch (i % 4) {
      case 0: v = wide(random); break;                             // full precision
      case 1: v = double(whole(random) >> digits(random) * 3); break;  // whole numbers of any size
      case 2: v = double(whole(random) % 100000000) / std::pow(10.0, decimals(random)); break;  // few decimals
      default: v = std::ldexp(wide(random), digits(random) * 8 - 70); break;  // tiny and huge
    }
    ASSERT_EQ(real(v), shortest(v)) << "value " << shortest(v);
  }
}

TEST(DxfNumbers, HandlesAreUpperCaseHexadecimal) {
  struct Row {
    uint64_t handle;
    const char* text;
  } rows[] = {{0, "0"}, {0xF, "F"}, {0x1A2B, "1A2B"}, {0xFFFFFFFFFFFFFFFF, "FFFFFFFFFFFFFFFF"}};
  for (const Row& r : rows) {
    char text[kNumberRoom];
    EXPECT_EQ(std::string(text, writeHandle(text, r.handle)), r.text);
  }
}

}  // namespace
}  // namespace zyn::io
