// DIESEL, the string-expression language of menu macros and the status line: "$(func,arg,...)"
// calls inside plain text. Text outside the calls is copied as it is; a call's arguments are
// evaluated first (they may hold calls themselves), then the function. A quoted argument
// ("a,b") is taken literally without its quotes, "" standing for one quote.
//
// Errors are written into the result as DIESEL writes them: "$?" for a syntax error (a missing
// right parenthesis or an unclosed string), "$(func,??)" for wrong arguments, "$(func)??" for an
// unknown function.
//
// Numbers are read as far as they read (atof: "12abc" is 12, "abc" is 0). Numeric results are
// written without a decimal point when they are whole, otherwise with up to six decimals and
// no trailing zeros.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zyn::lisp::diesel {

// What the functions that look outside the expression read.
struct Environment {
  // getvar: a system variable's value as text, or nothing for an unknown name.
  std::function<std::optional<std::wstring>(std::wstring_view name)> variable;
  // getenv: an environment setting, or nothing.
  std::function<std::optional<std::wstring>(std::wstring_view name)> setting;
  // rtos: a number as text in a unit mode (1-5) and precision; nothing for a bad mode.
  std::function<std::optional<std::wstring>(double value, int mode, int precision)> distanceText;
};

std::wstring evaluate(std::wstring_view text, const Environment& env);

// A number as DIESEL writes its results (whole numbers without a decimal point).
std::wstring numberText(double value);

// edtime's picture of a Julian date (the date system variable: days and the fraction of the day).
std::wstring formatJulianDate(double julian, std::wstring_view picture);
// The Julian date of a calendar day and the seconds since its midnight.
double julianDate(int year, int month, int day, double secondsOfDay);

}  // namespace zyn::lisp::diesel
