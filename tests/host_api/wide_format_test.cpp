// printf-style formatting with wide conventions: %s and %c take wide text, %hs/%S and %hc/%C
// narrow text; numbers, flags, width and precision as printf has them.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstddef>
#include <string>

#include "api/wide_format.h"

namespace {

std::wstring format(const wchar_t* f, ...) {
  va_list args;
  va_start(args, f);
  std::wstring out = zyn::formatWide(f, args);
  va_end(args);
  return out;
}

TEST(WideFormat, TextAndPercent) {
  EXPECT_EQ(format(L"plain"), L"plain");
  EXPECT_EQ(format(L"100%%"), L"100%") << "%% is one percent sign";
  EXPECT_EQ(format(nullptr), L"") << "no format, no text";
  EXPECT_EQ(format(L"end%"), L"end") << "a lone % at the end is dropped";
  EXPECT_EQ(format(L"%q|%d", 3), L"%q|3") << "an unknown conversion is copied and takes no argument";
}

TEST(WideFormat, IntegersWithFlagsWidthAndPrecision) {
  EXPECT_EQ(format(L"%d|%5d|%-5d|%05d|%i", 42, 42, 42, 42, -3), L"42|   42|42   |00042|-3");
  EXPECT_EQ(format(L"%+d|% d|%#x|%.3d", 5, 5, 255, 7), L"+5| 5|0xff|007");
  EXPECT_EQ(format(L"%*d|%*d|%.*d", 4, 7, -4, 7, 3, 7), L"   7|7   |007") << "* takes the width or precision; a negative width left-aligns";
  EXPECT_EQ(format(L"%u|%x|%X|%o", 4294967295u, 255u, 255u, 8u), L"4294967295|ff|FF|10");
  EXPECT_EQ(format(L"%ld|%lld|%I64d|%jd", 1234567890123L, -1234567890123LL, 9000000000LL, 5LL),
            L"1234567890123|-1234567890123|9000000000|5") << "every 64-bit length takes a 64-bit argument";
  EXPECT_EQ(format(L"%lu|%llx|%zu|%td", 4000000000UL, 0x1FFFFFFFFULL, std::size_t{12}, std::ptrdiff_t{-2}),
            L"4000000000|1ffffffff|12|-2");
}

TEST(WideFormat, Reals) {
  EXPECT_EQ(format(L"%.2f|%8.3f|%e|%g|%G", 3.14159, 2.5, 12345.678, 0.0001, 1e-10),
            L"3.14|   2.500|1.234568e+04|0.0001|1E-10");
  EXPECT_EQ(format(L"%-8.1f|", 2.25), L"2.2     |") << "2.25 is exact in binary and rounds to even";
}

TEST(WideFormat, WideAndNarrowTextAndCharacters) {
  EXPECT_EQ(format(L"%s|%5s|%-5s|%.2s", L"abc", L"abc", L"abc", L"abc"), L"abc|  abc|abc  |ab");
  EXPECT_EQ(format(L"%ls|%ws", L"l", L"w"), L"l|w") << "l and w keep the text wide";
  EXPECT_EQ(format(L"%hs|%S|%4hs", "xy", "z", "n"), L"xy|z|   n") << "h and S take narrow text";
  EXPECT_EQ(format(L"%s|%hs", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr)),
            L"(null)|(null)");
  EXPECT_EQ(format(L"%c|%3c|%-3c|", L'a', L'b', L'c'), L"a|  b|c  |");
  EXPECT_EQ(format(L"%hc|%C|%.0c", 'n', 'm', L'k'), L"n|m|k") << "a precision does not cut a character";
}

TEST(WideFormat, CountIsNeverWritten) {
  int count = -1;
  EXPECT_EQ(format(L"a%nb%d", &count, 5), L"ab5") << "%n takes its pointer and prints nothing";
  EXPECT_EQ(count, -1);
}

}  // namespace
