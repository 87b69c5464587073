// The DIESEL evaluator: a scanner of "$(" calls over the text and the table of functions.
#include "lisp/diesel.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "lisp/unit_text.h"

namespace zyn::lisp::diesel {

namespace {

constexpr size_t kMaxArguments = 10;  // the function's name and nine arguments

double numberOf(const std::wstring& text) { return std::wcstod(text.c_str(), nullptr); }
long integerOf(const std::wstring& text) { return long(numberOf(text)); }

}  // namespace

std::wstring numberText(double value) {
  if (std::fabs(value - std::round(value)) < 1e-9 && std::fabs(value) < 1e15)
    return std::to_wstring(static_cast<long long>(std::llround(value)));
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.6f", value);
  std::wstring text = buffer;
  while (text.back() == L'0') text.pop_back();
  if (text.back() == L'.') text.pop_back();
  return text;
}

namespace {

std::wstring upperText(std::wstring text) {
  for (wchar_t& c : text) c = wchar_t(std::towupper(c));
  return text;
}

std::wstring trimmed(const std::wstring& text) {
  size_t begin = text.find_first_not_of(L" \t");
  if (begin == std::wstring::npos) return {};
  size_t end = text.find_last_not_of(L" \t");
  return text.substr(begin, end - begin + 1);
}

// The value of a call, or nothing when the arguments do not fit the function.
using Arguments = std::vector<std::wstring>;  // [0] is the function's name
using Result = std::optional<std::wstring>;

Result arithmetic(const std::wstring& name, const Arguments& a) {
  if (a.size() < 2) return {};
  double value = numberOf(a[1]);
  for (size_t i = 2; i < a.size(); ++i) {
    double x = numberOf(a[i]);
    if (name == L"+") value += x;
    else if (name == L"-") value -= x;
    else if (name == L"*") value *= x;
    else {
      if (x == 0) return {};
      value /= x;
    }
  }
  return numberText(value);
}

Result comparison(const std::wstring& name, const Arguments& a) {
  if (a.size() != 3) return {};
  double x = numberOf(a[1]), y = numberOf(a[2]);
  bool holds = name == L"=" ? x == y : name == L"!=" ? x != y : name == L"<" ? x < y
             : name == L">" ? x > y : name == L"<=" ? x <= y : x >= y;
  return holds ? L"1" : L"0";
}

Result bitwise(const std::wstring& name, const Arguments& a) {
  if (a.size() < 2) return {};
  long value = integerOf(a[1]);
  for (size_t i = 2; i < a.size(); ++i) {
    long x = integerOf(a[i]);
    value = name == L"AND" ? (value & x) : name == L"OR" ? (value | x) : (value ^ x);
  }
  return std::to_wstring(value);
}

Result substrOf(const Arguments& a) {
  if (a.size() < 3 || a.size() > 4) return {};
  const std::wstring& text = a[1];
  long start = integerOf(a[2]);
  if (start < 1) return {};
  if (size_t(start) > text.size()) return std::wstring();
  size_t count = std::wstring::npos;
  if (a.size() == 4) {
    long length = integerOf(a[3]);
    if (length < 0) return {};
    count = size_t(length);
  }
  return text.substr(size_t(start - 1), count);
}

// index: the item at a zero-based position of a comma-separated list.
Result indexOf(const Arguments& a) {
  if (a.size() != 3) return {};
  long which = integerOf(a[1]);
  if (which < 0) return {};
  size_t begin = 0;
  for (long i = 0; i < which; ++i) {
    size_t comma = a[2].find(L',', begin);
    if (comma == std::wstring::npos) return std::wstring();
    begin = comma + 1;
  }
  size_t end = a[2].find(L',', begin);
  return a[2].substr(begin, end == std::wstring::npos ? std::wstring::npos : end - begin);
}

Result nthOf(const Arguments& a) {
  if (a.size() < 3) return {};
  long which = integerOf(a[1]);
  if (which < 0) return {};
  return size_t(which) + 2 < a.size() ? a[size_t(which) + 2] : std::wstring();
}

Result call(const Arguments& a, const Environment& env);

Result lookup(const std::function<std::optional<std::wstring>(std::wstring_view)>& source, const Arguments& a) {
  if (a.size() != 2) return {};
  if (!source) return std::wstring();
  return source(trimmed(a[1])).value_or(L"");
}

Result rtosOf(const Arguments& a, const Environment& env) {
  if (a.size() < 2 || a.size() > 4) return {};
  int mode = a.size() > 2 ? int(integerOf(a[2])) : 2;
  int precision = a.size() > 3 ? int(integerOf(a[3])) : 4;
  if (!env.distanceText || precision < 0) return {};
  return env.distanceText(numberOf(a[1]), mode, precision);
}

Result angtosOf(const Arguments& a) {
  if (a.size() < 2 || a.size() > 4) return {};
  int mode = a.size() > 2 ? int(integerOf(a[2])) : 0;
  int precision = a.size() > 3 ? int(integerOf(a[3])) : 4;
  if (mode < 0 || mode > 4 || precision < 0) return {};
  return angleToText(numberOf(a[1]), mode, precision);
}

Result call(const Arguments& a, const Environment& env) {
  const std::wstring name = upperText(trimmed(a[0]));
  if (name == L"+" || name == L"-" || name == L"*" || name == L"/") return arithmetic(name, a);
  if (name == L"=" || name == L"!=" || name == L"<" || name == L">" || name == L"<=" || name == L">=")
    return comparison(name, a);
  if (name == L"AND" || name == L"OR" || name == L"XOR") return bitwise(name, a);
  if (name == L"EQ") return a.size() == 3 ? Result(a[1] == a[2] ? L"1" : L"0") : Result();
  if (name == L"IF") {
    if (a.size() != 3 && a.size() != 4) return {};
    if (integerOf(a[1]) != 0) return a[2];
    return a.size() == 4 ? a[3] : std::wstring();
  }
  if (name == L"STRLEN") return a.size() == 2 ? Result(std::to_wstring(a[1].size())) : Result();
  if (name == L"SUBSTR") return substrOf(a);
  if (name == L"UPPER") return a.size() == 2 ? Result(upperText(a[1])) : Result();
  if (name == L"FIX") return a.size() == 2 ? Result(numberText(std::trunc(numberOf(a[1])))) : Result();
  if (name == L"INDEX") return indexOf(a);
  if (name == L"NTH") return nthOf(a);
  if (name == L"EVAL") return a.size() == 2 ? Result(evaluate(a[1], env)) : Result();
  if (name == L"GETVAR") return lookup(env.variable, a);
  if (name == L"GETENV") return lookup(env.setting, a);
  if (name == L"RTOS") return rtosOf(a, env);
  if (name == L"ANGTOS") return angtosOf(a);
  if (name == L"EDTIME") {
    if (a.size() != 3) return {};
    return formatJulianDate(numberOf(a[1]), a[2]);
  }
  return std::nullopt;
}

bool known(const std::wstring& name) {
  static const wchar_t* const kNames[] = {L"+", L"-", L"*", L"/", L"=", L"!=", L"<", L">", L"<=", L">=",
                                          L"AND", L"OR", L"XOR", L"EQ", L"IF", L"STRLEN", L"SUBSTR",
                                          L"UPPER", L"FIX", L"INDEX", L"NTH", L"EVAL", L"GETVAR",
                                          L"GETENV", L"RTOS", L"ANGTOS", L"EDTIME"};
  for (const wchar_t* k : kNames)
    if (name == k) return true;
  return false;
}

class Scanner {
 public:
  Scanner(std::wstring_view text, const Environment& env) : text_(text), env_(env) {}

  // The whole text with its calls replaced by their values.
  std::wstring run() {
    std::wstring out;
    while (pos_ < text_.size()) {
      if (startsCall()) {
        pos_ += 2;
        std::optional<std::wstring> value = callHere();
        if (!value) return out + L"$?";
        out += *value;
      } else {
        out += text_[pos_++];
      }
    }
    return out;
  }

 private:
  bool startsCall() const { return text_[pos_] == L'$' && pos_ + 1 < text_.size() && text_[pos_ + 1] == L'('; }

  // After "$(": reads the arguments up to the closing parenthesis and applies the function;
  // nothing on a syntax error.
  std::optional<std::wstring> callHere() {
    Arguments args(1);
    int depth = 0;
    while (pos_ < text_.size()) {
      wchar_t c = text_[pos_];
      if (startsCall()) {
        pos_ += 2;
        std::optional<std::wstring> inner = callHere();
        if (!inner) return std::nullopt;
        args.back() += *inner;
      } else if (c == L'"') {
        if (!quoted(args.back())) return std::nullopt;
      } else if (c == L',' && depth == 0) {
        args.emplace_back();
        ++pos_;
      } else if (c == L')' && depth == 0) {
        ++pos_;
        return apply(args);
      } else {
        if (c == L'(') ++depth;
        if (c == L')') --depth;
        args.back() += c;
        ++pos_;
      }
    }
    return std::nullopt;  // no closing parenthesis
  }

  // A quoted piece: its text without the quotes, "" for a quote. False when it is not closed.
  bool quoted(std::wstring& into) {
    ++pos_;
    while (pos_ < text_.size()) {
      if (text_[pos_] == L'"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == L'"') {
          into += L'"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        return true;
      }
      into += text_[pos_++];
    }
    return false;
  }

  std::wstring apply(const Arguments& args) const {
    const std::wstring name = trimmed(args[0]);
    if (!known(upperText(name))) return L"$(" + name + L")?" L"?";
    if (args.size() > kMaxArguments) return L"$(" + name + L",?" L"?)";
    Result value = call(args, env_);
    return value ? *value : L"$(" + name + L",?" L"?)";
  }

  std::wstring_view text_;
  const Environment& env_;
  size_t pos_ = 0;
};

// --- edtime ------------------------------------------------------------------------------------

struct Calendar {
  int year, month, day, weekday;  // weekday 0 is Sunday
  int hour, minute, second, millisecond;
};

Calendar calendarOf(double julian) {
  double whole = std::floor(julian);
  long long ms = std::llround((julian - whole) * 86400000.0);
  long long jdn = static_cast<long long>(whole);
  if (ms >= 86400000) ms -= 86400000, ++jdn;
  // Fliegel and Van Flandern's conversion of a Julian day number to the Gregorian calendar.
  long long l = jdn + 68569;
  long long n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  long long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  long long j = 80 * l / 2447;
  Calendar c{};
  c.day = int(l - 2447 * j / 80);
  l = j / 11;
  c.month = int(j + 2 - 12 * l);
  c.year = int(100 * (n - 49) + i + l);
  c.weekday = int((jdn + 1) % 7);
  c.hour = int(ms / 3600000);
  c.minute = int(ms / 60000 % 60);
  c.second = int(ms / 1000 % 60);
  c.millisecond = int(ms % 1000);
  return c;
}

const wchar_t* const kDays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                  L"July",    L"August",   L"September", L"October", L"November", L"December"};

std::wstring twoDigits(int n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); }

bool matchesAt(std::wstring_view picture, size_t pos, std::wstring_view code, bool exactCase) {
  if (picture.size() - pos < code.size()) return false;
  for (size_t i = 0; i < code.size(); ++i) {
    wchar_t p = picture[pos + i];
    if (exactCase ? p != code[i] : wchar_t(std::towupper(p)) != code[i]) return false;
  }
  return true;
}

}  // namespace

std::wstring evaluate(std::wstring_view text, const Environment& env) { return Scanner(text, env).run(); }

double julianDate(int year, int month, int day, double secondsOfDay) {
  long long a = (14 - month) / 12;
  long long y = year + 4800 - a;
  long long m = month + 12 * a - 3;
  long long jdn = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  return double(jdn) + secondsOfDay / 86400.0;
}

std::wstring formatJulianDate(double julian, std::wstring_view picture) {
  Calendar c = calendarOf(julian);
  bool twelveHour = picture.find(L"AM/PM") != std::wstring_view::npos ||
                    picture.find(L"am/pm") != std::wstring_view::npos ||
                    picture.find(L"A/P") != std::wstring_view::npos || picture.find(L"a/p") != std::wstring_view::npos;
  int hour = twelveHour ? (c.hour % 12 == 0 ? 12 : c.hour % 12) : c.hour;
  bool pm = c.hour >= 12;
  // Longest codes first, so that MONTH is not read as MO and NTH.
  struct Code {
    const wchar_t* code;
    bool exactCase;
    std::wstring value;
  };
  const Code codes[] = {
      {L"AM/PM", true, pm ? L"PM" : L"AM"},  {L"am/pm", true, pm ? L"pm" : L"am"},
      {L"A/P", true, pm ? L"P" : L"A"},      {L"a/p", true, pm ? L"p" : L"a"},
      {L"MONTH", false, kMonths[c.month - 1]}, {L"DDDD", false, kDays[c.weekday]},
      {L"YYYY", false, std::to_wstring(c.year)}, {L"MSEC", false, std::wstring(c.millisecond < 100 ? L"0" : L"") + twoDigits(c.millisecond)},
      {L"DDD", false, std::wstring(kDays[c.weekday]).substr(0, 3)},
      {L"MON", false, std::wstring(kMonths[c.month - 1]).substr(0, 3)},
      {L"DD", false, twoDigits(c.day)},      {L"MO", false, twoDigits(c.month)},
      {L"YY", false, twoDigits(c.year % 100)}, {L"HH", false, twoDigits(hour)},
      {L"MM", false, twoDigits(c.minute)},   {L"SS", false, twoDigits(c.second)},
      {L"D", false, std::to_wstring(c.day)}, {L"M", false, std::to_wstring(c.month)},
      {L"H", false, std::to_wstring(hour)},
  };
  std::wstring out;
  for (size_t pos = 0; pos < picture.size();) {
    const Code* found = nullptr;
    for (const Code& code : codes)
      if (matchesAt(picture, pos, code.code, code.exactCase)) {
        found = &code;
        break;
      }
    if (!found) {
      out += picture[pos++];
      continue;
    }
    out += found->value;
    pos += std::wcslen(found->code);
  }
  return out;
}

}  // namespace zyn::lisp::diesel
