// The one UTF-16 rule of the module: a wide character counts as the UTF-16 code units it becomes.
#include <gtest/gtest.h>

#include <string>

#include "common/utf16.h"

namespace {

using zyn::common::utf16Length;
using zyn::common::utf16Prefix;
using zyn::common::utf16Slice;
using zyn::common::utf16UnitsOf;

struct LengthCase {
  const wchar_t* why;
  std::wstring text;
  std::size_t units;
};

TEST(Utf16Length, CountsCodeUnits) {
  const LengthCase cases[] = {
      {L"nothing", L"", 0},
      {L"ASCII, one unit each", L"abc", 3},
      {L"CJK of the BMP, one unit each", L"中文字", 3},
      {L"the last BMP code point is one unit", L"\uFFFF", 1},
      {L"an astral character is a surrogate pair", L"\U0001F600", 2},
      {L"the first astral code point", L"\U00010000", 2},
      {L"the last code point", L"\U0010FFFF", 2},
      {L"BMP, astral, BMP: 1 + 2 + 1", L"a\U0001F600b", 4},
      {L"CJK extension B beside a BMP ideograph: 2 + 1", L"\U00020000中", 3},
      {L"two astral characters: 2 + 2", L"\U0001F600\U0001F601", 4},
      {L"a value beyond U+10FFFF is no character: one replacement unit", std::wstring(1, wchar_t(0x110000)), 1},
  };
  for (const LengthCase& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.why;
}

TEST(Utf16Length, EachCharacterAgreesWithTheUnitsOfOne) {
  const std::wstring text = L"a中\U0001F600\uFFFF\U0010FFFF";
  std::size_t sum = 0;
  for (wchar_t c : text) sum += utf16UnitsOf(c);
  EXPECT_EQ(sum, utf16Length(text));
  EXPECT_EQ(sum, 1u + 1u + 2u + 1u + 2u);
}

struct CutCase {
  const wchar_t* why;
  std::size_t begin;
  std::size_t count;
  std::wstring expected;
};

TEST(Utf16Slice, CutsByCodeUnits) {
  // Units of "a😀b": a=0, the pair at 1 and 2, b=3.
  const std::wstring text = L"a\U0001F600b";
  const CutCase cases[] = {
      {L"the whole text", 0, 4, text},
      {L"the pair alone", 1, 2, L"\U0001F600"},
      {L"the unit after the pair", 3, 1, L"b"},
      {L"the high half alone becomes U+FFFD", 1, 1, L"\uFFFD"},
      {L"the low half, then b", 2, 2, L"\uFFFDb"},
      {L"a count past the end stops at the end", 3, 10, L"b"},
      {L"a start past the end gives nothing", 4, 1, L""},
      {L"a count of 0 gives nothing", 0, 0, L""},
  };
  for (const CutCase& c : cases) EXPECT_EQ(utf16Slice(text, c.begin, c.count), c.expected) << c.why;
}

struct PrefixCase {
  const wchar_t* why;
  std::size_t units;
  std::wstring expected;
};

TEST(Utf16Prefix, KeepsOnlyWholeCharactersThatFit) {
  const std::wstring text = L"a\U0001F600b";
  const PrefixCase cases[] = {
      {L"no room", 0, L""},
      {L"room for a only", 1, L"a"},
      {L"the pair does not fit in one unit left", 2, L"a"},
      {L"a and the pair", 3, L"a\U0001F600"},
      {L"room for all four units", 4, text},
      {L"more room than the text", 9, text},
  };
  for (const PrefixCase& c : cases) EXPECT_EQ(utf16Prefix(text, c.units), c.expected) << c.why;
}

}  // namespace
