// The units file's reader and the conversion rule. What cvunit gives LISP programs with the
// shipped support/acad.unt is in scenarios/lisp_units.cases.
#include <gtest/gtest.h>

#include <string>

#include "lisp/unit_file.h"

namespace {

using zyn::lisp::convertUnits;
using zyn::lisp::UnitFile;

TEST(UnitFile, ReadsNamesFactorsAndOffsets) {
  UnitFile file;
  std::string error;
  ASSERT_TRUE(file.parse(L"; a comment\n"
                         L"length 1 : metre, m\n"
                         L"length 0.3048 : foot, feet ; a trailing comment\n"
                         L"\n"
                         L"temperature 5/9 45967/180 : fahrenheit\n"
                         L"temperature 1 273.15 : celsius\n"
                         L"length 1852 : nautical   mile\n",
                         &error))
      << error;
  auto foot = file.find(L"FEET");
  ASSERT_TRUE(foot) << "names are found in any case";
  EXPECT_DOUBLE_EQ(foot->factor, 0.3048);
  auto f = file.find(L"fahrenheit");
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->factor, 5.0 / 9.0) << "a quotient as the factor";
  EXPECT_DOUBLE_EQ(f->offset, 45967.0 / 180.0) << "and as the offset";
  EXPECT_TRUE(file.find(L" Nautical Mile ")) << "spaces inside a name count as one, around it as none";
  EXPECT_FALSE(file.find(L"a comment")) << "comments define nothing";
  auto square = file.find(L"sq feet");
  ASSERT_TRUE(square) << "squares of length units need no line";
  EXPECT_EQ(square->dimension, L"area");
  EXPECT_DOUBLE_EQ(square->factor, 0.3048 * 0.3048);
  auto cube = file.find(L"cubic m");
  ASSERT_TRUE(cube) << "nor do cubes";
  EXPECT_EQ(cube->dimension, L"volume");
  EXPECT_FALSE(file.find(L"sq fahrenheit")) << "only length units have squares";
}

TEST(UnitFile, RefusesMalformedLines) {
  struct Bad {
    const wchar_t* text;
    const char* message;
  };
  const Bad bad[] = {
      {L"length 1 metre\n", "line 1: not \"DIMENSION FACTOR [OFFSET] : NAMES\""},
      {L"length 1 : m\nlength x : y\n", "line 2: not \"DIMENSION FACTOR [OFFSET] : NAMES\""},
      {L"length 0 : nothing\n", "line 1: not \"DIMENSION FACTOR [OFFSET] : NAMES\""},
      {L"length 1/0 : nothing\n", "line 1: not \"DIMENSION FACTOR [OFFSET] : NAMES\""},
  };
  for (const Bad& b : bad) {
    UnitFile file;
    std::string error;
    EXPECT_FALSE(file.parse(b.text, &error)) << b.message;
    EXPECT_EQ(error, b.message);
  }
}

TEST(UnitFile, ConvertsThroughTheBaseUnit) {
  zyn::lisp::UnitDefinition inch{L"length", 0.0254, 0}, mm{L"length", 0.001, 0};
  zyn::lisp::UnitDefinition celsius{L"temperature", 1, 273.15}, fahrenheit{L"temperature", 5.0 / 9.0, 45967.0 / 180.0};
  EXPECT_DOUBLE_EQ(*convertUnits(2, inch, mm), 50.8) << "2 inches are 50.8 mm";
  EXPECT_NEAR(*convertUnits(-40, celsius, fahrenheit), -40, 1e-9) << "-40 is the same in C and F";
  EXPECT_EQ(*convertUnits(32, fahrenheit, celsius), 0.0) << "offsets that cancel give an exact zero";
  EXPECT_FALSE(convertUnits(1, inch, celsius)) << "units of different dimensions do not convert";
}

}  // namespace
