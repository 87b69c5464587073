// The DIESEL evaluator on its own, with a made environment: quoting, the error texts, the limits
// on arguments, the number format, what the environment is asked, and edtime's pictures. What
// menucmd gives LISP programs (the functions they use with the host's variables) is in
// scenarios/lisp_menucmd.cases.
#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "lisp/diesel.h"

namespace {

using zyn::lisp::diesel::Environment;
using zyn::lisp::diesel::evaluate;
using zyn::lisp::diesel::formatJulianDate;
using zyn::lisp::diesel::julianDate;
using zyn::lisp::diesel::numberText;

struct Case {
  const wchar_t* expression;
  const wchar_t* expected;
  const char* reason;
};

// Variables and settings of a made environment; it records each name it is asked for.
struct MadeEnvironment {
  std::map<std::wstring, std::wstring> variables{{L"CLAYER", L"WALLS"}, {L"LUPREC", L"4"}};
  std::map<std::wstring, std::wstring> settings{{L"MaxArray", L"100000"}};
  std::vector<std::wstring> asked;

  Environment make() {
    Environment env;
    env.variable = [this](std::wstring_view name) -> std::optional<std::wstring> {
      asked.emplace_back(name);
      std::wstring upper(name);
      for (wchar_t& c : upper) c = wchar_t(std::towupper(c));
      auto it = variables.find(upper);
      if (it == variables.end()) return std::nullopt;
      return it->second;
    };
    env.setting = [this](std::wstring_view name) -> std::optional<std::wstring> {
      auto it = settings.find(std::wstring(name));
      if (it == settings.end()) return std::nullopt;
      return it->second;
    };
    env.distanceText = [](double value, int mode, int precision) -> std::optional<std::wstring> {
      if (mode != 2) return std::nullopt;
      return L"rtos(" + std::to_wstring(int(value * 100)) + L"/100," + std::to_wstring(precision) + L")";
    };
    return env;
  }
};

void expectCases(const std::vector<Case>& cases) {
  MadeEnvironment made;
  Environment env = made.make();
  for (const Case& c : cases) EXPECT_EQ(evaluate(c.expression, env), c.expected) << c.reason;
}

TEST(Diesel, TextAndQuoting) {
  expectCases({
      {L"plain text", L"plain text", "text without calls is copied"},
      {L"a \"quoted\" word", L"a \"quoted\" word", "quotes outside a call are plain text"},
      {L"($)", L"($)", "a dollar not followed by a parenthesis is plain text"},
      {L"$(upper,\"a,b\")", L"A,B", "a quoted argument keeps its comma"},
      {L"$(upper,\"say \"\"hi\"\"\")", L"SAY \"HI\"", "two quotes inside a quoted argument are one"},
      {L"$(strlen,\"$(upper,x)\")", L"10", "a quoted call is text, not evaluated: its ten characters"},
      {L"$(eval,\"$(upper,x)\")", L"X", "eval evaluates the text it is given"},
      {L"$(upper,(a,b))", L"(A,B)", "a balanced pair of parentheses keeps its comma inside the one argument"},
      {L"$(strlen,(ab))", L"4", "a balanced pair of parentheses is kept in the argument"},
      {L"$(upper, x)", L" X", "spaces in an argument are part of it"},
      {L"$( upper ,x)", L"X", "spaces around the function's name do not count"},
      {L"$(UPPER,x)", L"X", "function names in any case"},
      {L"$(upper,$(upper,a)$(upper,b))", L"AB", "calls inside one argument are joined"},
  });
}

TEST(Diesel, ErrorTexts) {
  expectCases({
      {L"$(nosuch,1)", L"$(nosuch)??", "an unknown function is named with ??"},
      {L"$(nosuch)", L"$(nosuch)??", "also without arguments"},
      {L"$(+)", L"$(+,?" L"?)", "+ needs an argument"},
      {L"$(if,1)", L"$(if,?" L"?)", "if needs a branch"},
      {L"$(substr,abc,0)", L"$(substr,?" L"?)", "substr counts from 1"},
      {L"$(+,1,2,3,4,5,6,7,8,9)", L"45", "nine arguments are allowed"},
      {L"$(+,1,2,3,4,5,6,7,8,9,10)", L"$(+,?" L"?)", "ten are too many"},
      {L"before $(upper,x", L"before $?", "a missing right parenthesis ends the output with $?"},
      {L"$(upper,\"x)", L"$?", "an unclosed string is a syntax error"},
      {L"$(upper,x) and $(nosuch) and $(upper,y)", L"X and $(nosuch)?? and Y", "an unknown function does not stop the rest"},
  });
}

TEST(Diesel, NumbersAsText) {
  EXPECT_EQ(numberText(3), L"3") << "a whole number has no decimal point";
  EXPECT_EQ(numberText(-2), L"-2") << "with its sign";
  EXPECT_EQ(numberText(0.125), L"0.125") << "a fraction keeps the digits it needs";
  EXPECT_EQ(numberText(1.0 / 3.0), L"0.333333") << "at most six decimals";
  EXPECT_EQ(numberText(2.5000001), L"2.5") << "trailing zeros of the six decimals are dropped";
  expectCases({
      {L"$(+,12abc,1)", L"13", "a number is read as far as it reads"},
      {L"$(+,abc,1)", L"1", "text that is no number reads as 0"},
      {L"$(fix,-3.7)", L"-3", "fix truncates toward zero"},
      {L"$(*,0.1,3)", L"0.3", "six decimals hide the binary rounding of 0.1 * 3"},
  });
}

TEST(Diesel, EnvironmentLookups) {
  MadeEnvironment made;
  Environment env = made.make();
  EXPECT_EQ(evaluate(L"$(getvar, clayer )", env), L"WALLS") << "the name is trimmed before it is looked up";
  ASSERT_EQ(made.asked.size(), 1u);
  EXPECT_EQ(made.asked[0], L"clayer") << "getvar asks for the name as written, without the spaces";
  EXPECT_EQ(evaluate(L"$(getvar,nosuch)", env), L"") << "an unknown variable gives nothing";
  EXPECT_EQ(evaluate(L"$(getenv,MaxArray)", env), L"100000") << "getenv reads the settings";
  EXPECT_EQ(evaluate(L"$(rtos,1.5,2,3)", env), L"rtos(150/100,3)") << "rtos hands the value, mode and precision on";
  EXPECT_EQ(evaluate(L"$(rtos,1.5,6,3)", env), L"$(rtos,?" L"?)") << "a mode the host refuses is a wrong argument";
  EXPECT_EQ(evaluate(L"$(getvar,clayer)", Environment{}), L"") << "an environment without variables answers nothing";
}

TEST(Diesel, JulianDates) {
  EXPECT_DOUBLE_EQ(julianDate(2000, 1, 1, 0), 2451545.0) << "1 January 2000 is Julian day 2451545";
  EXPECT_DOUBLE_EQ(julianDate(2026, 3, 15, 43200), 2461115.5) << "noon is half a day on";
  // 2451545.75 is 1 January 2000, 18:00, a Saturday.
  const double evening = 2451545.75;
  struct Picture {
    const wchar_t* picture;
    const wchar_t* expected;
    const char* reason;
  };
  const Picture pictures[] = {
      {L"DD.MO.YYYY", L"01.01.2000", "two-digit day and month, four-digit year"},
      {L"D/M/YY", L"1/1/00", "day and month without leading zeros, two-digit year"},
      {L"DDDD, MONTH D", L"Saturday, January 1", "the names of the day and the month"},
      {L"DDD MON", L"Sat Jan", "their three-letter forms"},
      {L"HH:MM:SS", L"18:00:00", "the 24-hour clock without AM/PM"},
      {L"H:MM AM/PM", L"6:00 PM", "AM/PM makes the hours run from 1 to 12"},
      {L"H:MM am/pm", L"6:00 pm", "am/pm in lower case"},
      {L"H A/P", L"6 P", "A/P gives one letter"},
      {L"MSEC", L"000", "milliseconds in three digits"},
      {L"dd-mo-yyyy", L"01-01-2000", "the codes in lower case read the same"},
      {L"on DD!", L"on 01!", "text that is no code is kept"},
  };
  for (const Picture& p : pictures) EXPECT_EQ(formatJulianDate(evening, p.picture), p.expected) << p.reason;
  EXPECT_EQ(formatJulianDate(julianDate(2024, 2, 29, 0.5), L"YYYY-MO-DD HH:MM:SS MSEC"), L"2024-02-29 00:00:00 500")
      << "a leap day, and half a second as 500 milliseconds";
  EXPECT_EQ(formatJulianDate(julianDate(2026, 3, 15, 12 * 3600), L"H AM/PM"), L"12 PM") << "noon is 12 PM";
  EXPECT_EQ(formatJulianDate(julianDate(2026, 3, 15, 0), L"H AM/PM"), L"12 AM") << "midnight is 12 AM";
}

}  // namespace
