// acdbRToS in every unit mode, with values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "acedads.h"
#include "acutads.h"
#include "platform/utf8.h"
#include "test_support.h"

namespace {

struct RtosCase {
  double value;
  int unit, prec;
  const char* text;
  const char* reason;
};

std::string rtos(double value, int unit, int prec) {
  ACHAR buf[512];
  if (acdbRToS(value, unit, prec, buf, 512) != RTNORM) return "<RTERROR>";
  return zyn::toUtf8(buf);
}

void expectCases(const RtosCase* begin, const RtosCase* end) {
  for (const RtosCase* c = begin; c != end; ++c)
    EXPECT_EQ(rtos(c->value, c->unit, c->prec), c->text)
        << c->value << " in mode " << c->unit << " precision " << c->prec << ": " << c->reason;
}

// A host with its table, so that the format variables (lunits, luprec, dimzin) can be set.
class RealToString : public ::testing::Test {
 protected:
  zyn::test::ModuleHost host{zyn::test::quietOptions(), false};
  void setShort(const wchar_t* name, short v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    ASSERT_EQ(acedSetVar(name, &rb), RTNORM) << zyn::toUtf8(name);
  }
};

TEST_F(RealToString, Scientific) {
  const RtosCase cases[] = {
      {15.0, 1, 4, "1.5000E+01", "1.5 times ten"},
      {-15.0, 1, 4, "-1.5000E+01", "the sign leads"},
      {0.00123, 1, 2, "1.23E-03", "a negative exponent, two digits at least"},
      {0.0, 1, 4, "0.0000E+00", "zero has exponent 0"},
      {9.99995, 1, 4, "1.0000E+01", "rounding up carries into the exponent"},
      {12345.0, 1, 0, "1E+04", "no places: no point"},
      {1e100, 1, 2, "1.00E+100", "a three-digit exponent"},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST_F(RealToString, Decimal) {
  const RtosCase cases[] = {
      {15.0, 2, 4, "15.0000", "four places, zeros kept"},
      {3.14159, 2, 2, "3.14", "rounded down"},
      {2.5, 2, 0, "3", "half rounds away from zero"},
      {-2.5, 2, 0, "-3", "on both sides of zero"},
      {0.125, 2, 2, "0.13", "an exact half in binary as well"},
      {1.005, 2, 2, "1.01", "the typed value 1.005 is a half, though its double lies a little below"},
      {-0.0001, 2, 2, "0.00", "what rounds to zero has no sign"},
      {1234567.891, 2, 1, "1234567.9", "no grouping of digits"},
      {1e20, 2, 0, "100000000000000000000", "a large value in full, no exponent"},
      {0.5, 2, 0, "1", "half of one rounds up"},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST_F(RealToString, EngineeringFeetAndDecimalInches) {
  const RtosCase cases[] = {
      {15.5, 3, 4, "1'-3.5000\"", "15.5 inches are 1 foot 3.5 inches"},
      {-15.5, 3, 1, "-1'-3.5\"", "the sign leads"},
      {150.0, 3, 0, "12'-6\"", "150 = 12 x 12 + 6"},
      {3.5, 3, 2, "3.50\"", "zero feet are left out (dimzin 0)"},
      {12.0, 3, 2, "1'", "exactly zero inches are left out (dimzin 0)"},
      {11.999, 3, 2, "1'", "11.999 rounds to 12.00 inches, which carry into a foot"},
      {0.0, 3, 2, "0.00\"", "nothing would be left: zero shows as inches, with their places"},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST_F(RealToString, ArchitecturalFeetAndFractionalInches) {
  const RtosCase cases[] = {
      {15.5, 4, 2, "1'-3 1/2\"", "precision 2 is quarters; 2/4 is written 1/2"},
      {-15.5, 4, 2, "-1'-3 1/2\"", "the sign leads"},
      {15.3, 4, 2, "1'-3 1/4\"", "15.3 x 4 = 61.2, so 61 quarters"},
      {15.5, 4, 0, "1'-4\"", "whole inches: 15.5 rounds half away to 16"},
      {12.5, 4, 3, "1'-0 1/2\"", "with feet shown, zero whole inches are written"},
      {0.5, 4, 2, "1/2\"", "zero feet left out, and a bare fraction of an inch"},
      {24.0, 4, 4, "2'", "exactly zero inches are left out"},
      {11.9, 4, 1, "1'", "11.9 x 2 = 23.8, so 24 halves: 12 inches, a foot"},
      {0.00390625, 4, 8, "1/256\"", "precision 8 is the finest step, 1/256"},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST_F(RealToString, Fractional) {
  const RtosCase cases[] = {
      {15.5, 5, 2, "15 1/2", "a whole number and a reduced fraction"},
      {0.75, 5, 2, "3/4", "no whole part: the fraction alone"},
      {15.0, 5, 2, "15", "no fraction: the whole number alone"},
      {0.1, 5, 3, "1/8", "eighths: 0.1 x 8 = 0.8 rounds to 1"},
      {-2.25, 5, 2, "-2 1/4", "the sign leads"},
      {0.001, 5, 4, "0", "less than half a sixteenth is zero"},
      {1.0 / 3.0, 5, 12, "85/256", "precision above 8 keeps 1/256 steps: 85.33 of them"},
  };
  expectCases(std::begin(cases), std::end(cases));
}

// dimzin decides which zero feet and inches are shown, and trims decimals with 4 and 8.
TEST_F(RealToString, ZeroSuppressionFollowsDimzin) {
  struct DimzinCase {
    short dimzin;
    RtosCase c;
  };
  const DimzinCase cases[] = {
      {1, {3.5, 3, 2, "0'-3.50\"", "1 keeps zero feet"}},
      {1, {12.0, 4, 2, "1'-0\"", "1 keeps zero inches"}},
      {2, {3.5, 3, 2, "0'-3.50\"", "2 keeps zero feet"}},
      {2, {12.0, 3, 2, "1'", "2 leaves out zero inches"}},
      {3, {3.5, 3, 2, "3.50\"", "3 leaves out zero feet"}},
      {3, {12.0, 3, 2, "1'-0.00\"", "3 keeps zero inches"}},
      {8, {15.0, 2, 4, "15", "8 drops trailing zeros and then the point"}},
      {8, {12.5, 2, 4, "12.5", "8 drops trailing zeros only"}},
      {4, {0.5, 2, 2, ".50", "4 drops the leading zero"}},
  };
  for (const DimzinCase& d : cases) {
    setShort(L"dimzin", d.dimzin);
    EXPECT_EQ(rtos(d.c.value, d.c.unit, d.c.prec), d.c.text) << "dimzin " << d.dimzin << ": " << d.c.reason;
  }
}

TEST_F(RealToString, MinusOneTakesUnitsAndPrecisionFromTheVariables) {
  EXPECT_EQ(rtos(15.5, -1, -1), "15.5000") << "lunits 2 and luprec 4 by default";
  setShort(L"lunits", 5);
  setShort(L"luprec", 2);
  EXPECT_EQ(rtos(15.5, -1, -1), "15 1/2");
  EXPECT_EQ(rtos(15.5, 2, -1), "15.50") << "only the -1 argument is taken from the variables";
}

TEST_F(RealToString, RefusesBadModesAndPrecisions) {
  ACHAR buf[64];
  for (int unit : {0, 6, -2}) EXPECT_EQ(acdbRToS(1.0, unit, 2, buf, 64), RTERROR) << "unit " << unit;
  for (int prec : {-2, 17}) EXPECT_EQ(acdbRToS(1.0, 2, prec, buf, 64), RTERROR) << "precision " << prec;
  EXPECT_EQ(acdbRToS(std::nan(""), 2, 2, buf, 64), RTERROR) << "not a number";
  EXPECT_EQ(acdbRToS(INFINITY, 2, 2, buf, 64), RTERROR) << "infinity has no digits";
  EXPECT_EQ(acdbRToS(1.0, 2, 2, nullptr, 64), RTERROR);
}

TEST_F(RealToString, NeverWritesBeyondTheBuffer) {
  ACHAR buf[16];
  for (ACHAR& c : buf) c = L'#';
  // "15.0000" is seven characters and needs eight places with its terminator.
  EXPECT_EQ(acdbRToS(15.0, 2, 4, buf, 7), RTERROR);
  EXPECT_EQ(buf[0], L'\0') << "a refused call leaves an empty string";
  for (int i = 1; i < 16; ++i) EXPECT_EQ(buf[i], L'#') << "place " << i << " was written";
  EXPECT_EQ(acdbRToS(15.0, 2, 4, buf, 8), RTNORM);
  EXPECT_EQ(std::wstring(buf), L"15.0000");
  EXPECT_EQ(buf[8], L'#');
  EXPECT_EQ(acdbRToS(15.0, 2, 4, buf, 0), RTERROR) << "no room at all";
}

}  // namespace
