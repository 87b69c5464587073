// Numbers as the DXF writer formats them: reals in the shortest form that reads back as the
// same double (the form std::to_chars gives, with ".0" after a whole number), handles in
// upper-case hexadecimal.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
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

// The reference for reading: std::from_chars over the whole text.
bool fromChars(const std::string& text, double& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Two doubles are the same when their bits are (a negative zero is not zero).
uint64_t bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

TEST(DxfNumbers, RealsReadAsFromCharsReadsThem) {
  struct Row {
    const char* text;
    bool ok;
    double value;
    const char* why;
  } rows[] = {
      {"0", true, 0.0, "zero"},
      {"-0.0", true, -0.0, "a negative zero keeps its sign"},
      {"12.375", true, 12.375, "exact in binary"},
      {"0.1", true, 0.1, "the double nearest to a tenth"},
      {"-447.17192733188415", true, -447.17192733188415, "seventeen digits"},
      {"000123.5000", true, 123.5, "leading and trailing zeros change nothing"},
      {"9007199254740993", true, 9007199254740992.0, "2^53 + 1 rounds to even, past the exact integers"},
      {"0.0000000000000000000001", true, 1e-22, "twenty-two decimals"},
      {"0.00000000000000000000001", true, 1e-23, "twenty-three decimals: past the exact powers of ten"},
      {"12345678901234567890.5", true, 12345678901234567890.5, "more digits than a 64-bit integer holds"},
      {"1e+05", true, 1e5, "an exponent"},
      {"1.5E-3", true, 1.5e-3, "an upper-case exponent"},
      {".5", true, 0.5, "no digit before the point"},
      {"5.", true, 5.0, "no digit after the point"},
      {"", false, 0, "nothing"},
      {"-", false, 0, "a sign alone"},
      {"1.2.3", false, 0, "two points"},
      {"12a", false, 0, "a letter after the digits"},
      {"- 1", false, 0, "a space after the sign"},
  };
  for (const Row& r : rows) {
    double expected = -1, got = -1;
    ASSERT_EQ(fromChars(r.text, expected), r.ok) << r.text << ": " << r.why;
    EXPECT_EQ(readReal(r.text, got), r.ok) << r.text << ": " << r.why;
    if (!r.ok) continue;
    EXPECT_EQ(bits(expected), bits(r.value)) << r.text << ": " << r.why;
    EXPECT_EQ(bits(got), bits(expected)) << r.text << ": " << r.why;
  }
}

TEST(DxfNumbers, RealsReadAsFromCharsOverManyTexts) {
  std::mt19937_64 random(20261226);
  std::uniform_int_distribution<uint64_t> mantissa(0, UINT64_MAX);
  std::uniform_int_distribution<int> digits(1, 20), decimals(0, 24), form(0, 3);
  const char* digitChars = "0123456789";
  for (int i = 0; i < 300000; ++i) {
    std::string text;
    switch (form(random)) {
      case 0: {  // as this host writes reals: the shortest form of a random double
        double v = std::ldexp(double(mantissa(random) >> 11), int(mantissa(random) % 120) - 100);
        if (mantissa(random) & 1) v = -v;
        text = shortest(v);
        break;
      }
      default: {  // random decimals of any length, near the limits of the exact reading
        if (mantissa(random) & 1) text += '-';
        const int whole = digits(random), fraction = decimals(random);
        for (int d = 0; d < whole; ++d) text += digitChars[mantissa(random) % 10];
        if (fraction > 0) text += '.';
        for (int d = 0; d < fraction; ++d) text += digitChars[mantissa(random) % 10];
        break;
      }
    }
    double expected = 0, got = 0;
    const bool ok = fromChars(text, expected);
    ASSERT_EQ(readReal(text, got), ok) << text;
    if (ok) {
      ASSERT_EQ(bits(got), bits(expected)) << text;
    }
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
