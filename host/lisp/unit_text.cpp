// Angle and distance text in the unit modes.
#include "lisp/unit_text.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <numbers>

namespace zyn::lisp {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

double normalized(double radians) {
  double a = std::fmod(radians, kTurn);
  if (a < 0) a += kTurn;
  return a;
}

std::wstring fixed(double value, int places) {
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%.*f", places, value);
  return buf;
}

// Degrees as 45d30'15.5": the last field shown is rounded, and carries into the ones before.
std::wstring dms(double degrees, int precision) {
  int fields = precision <= 0 ? 1 : precision <= 2 ? 2 : 3;
  int places = precision > 4 ? precision - 4 : 0;
  double unit = fields == 1 ? 1.0 : fields == 2 ? 1.0 / 60 : 1.0 / 3600;
  double scale = std::pow(10.0, places);
  double ticks = std::round(degrees / unit * scale);  // in units of the last field's last place
  double perDegree = (1.0 / unit) * scale;
  double d = std::floor(ticks / perDegree);
  double rest = ticks - d * perDegree;
  std::wstring out = fixed(d, 0) + L"d";
  if (fields == 1) return out;
  double perMinute = fields == 3 ? 60 * scale : scale;
  double m = std::floor(rest / perMinute);
  rest -= m * perMinute;
  out += fixed(m, 0) + L"'";
  if (fields == 2) return out;
  out += fixed(rest / scale, places) + L"\"";
  return out;
}

std::wstring bearing(double radians, int precision) {
  double deg = radians * 180 / std::numbers::pi;
  // On an axis the bearing is its letter alone.
  const double eps = 1e-12;
  if (std::fabs(deg) < eps || std::fabs(deg - 360) < eps) return L"E";
  if (std::fabs(deg - 90) < eps) return L"N";
  if (std::fabs(deg - 180) < eps) return L"W";
  if (std::fabs(deg - 270) < eps) return L"S";
  if (deg < 90) return L"N " + dms(90 - deg, precision) + L" E";
  if (deg < 180) return L"N " + dms(deg - 90, precision) + L" W";
  if (deg < 270) return L"S " + dms(270 - deg, precision) + L" W";
  return L"S " + dms(deg - 270, precision) + L" E";
}

std::wstring_view trimmed(std::wstring_view s) {
  while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t')) s.remove_suffix(1);
  return s;
}

// A whole decimal number (sign, digits, fraction, exponent) and nothing else.
std::optional<double> plainNumber(std::wstring_view s) {
  s = trimmed(s);
  if (s.empty()) return std::nullopt;
  std::wstring text(s);
  wchar_t* end = nullptr;
  double v = std::wcstod(text.c_str(), &end);
  if (end == text.c_str() || *end != 0 || !std::isfinite(v)) return std::nullopt;
  // wcstod also reads hexadecimal, "inf" and "nan", which are no numbers here.
  for (wchar_t c : text)
    if (!(std::iswdigit(c) || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E')) return std::nullopt;
  return v;
}

// 45d30'15" with any trailing fields left out; a plain number is degrees.
std::optional<double> dmsDegrees(std::wstring_view s) {
  s = trimmed(s);
  if (s.empty()) return std::nullopt;
  double total = 0;
  bool any = false;
  const wchar_t marks[] = {L'd', L'\'', L'"'};
  const double factors[] = {1.0, 1.0 / 60, 1.0 / 3600};
  size_t from = 0;
  for (int field = 0; field < 3 && !s.empty(); ++field) {
    size_t at = s.find(marks[field]);
    if (at == std::wstring_view::npos) {
      if (field == 0) at = s.find(L'D');
      if (at == std::wstring_view::npos) continue;
    }
    std::optional<double> v = plainNumber(s.substr(0, at));
    if (!v) return std::nullopt;
    total += *v * factors[field];
    any = true;
    s = trimmed(s.substr(at + 1));
    from = static_cast<size_t>(field) + 1;
  }
  if (!s.empty()) {
    // A number after the last mark counts in the next field (45d30 is 45d30').
    std::optional<double> v = plainNumber(s);
    if (!v || from >= 3) return std::nullopt;
    total += *v * factors[any ? from : 0];
    any = true;
  }
  if (!any) return std::nullopt;
  return total;
}

std::optional<double> bearingRadians(std::wstring_view s) {
  s = trimmed(s);
  auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; };
  if (s.size() == 1) {
    switch (upper(s[0])) {
      case L'E': return 0.0;
      case L'N': return std::numbers::pi / 2;
      case L'W': return std::numbers::pi;
      case L'S': return 3 * std::numbers::pi / 2;
    }
    return std::nullopt;
  }
  if (s.size() < 3) return std::nullopt;
  wchar_t from = upper(s.front()), to = upper(s.back());
  if ((from != L'N' && from != L'S') || (to != L'E' && to != L'W')) return std::nullopt;
  std::optional<double> deg = dmsDegrees(s.substr(1, s.size() - 2));
  if (!deg || *deg > 90) return std::nullopt;
  double a = from == L'N' ? (to == L'E' ? 90 - *deg : 90 + *deg) : (to == L'W' ? 270 - *deg : 270 + *deg);
  return a * std::numbers::pi / 180;
}

// "1/2", "2 1/2", "2-1/2" or a decimal number.
std::optional<double> fractionalNumber(std::wstring_view s) {
  s = trimmed(s);
  if (s.empty()) return std::nullopt;
  bool negative = s.front() == L'-';
  if (negative || s.front() == L'+') s.remove_prefix(1);
  size_t slash = s.find(L'/');
  if (slash == std::wstring_view::npos) {
    std::optional<double> v = plainNumber(s);
    if (!v || *v < 0) return std::nullopt;
    return negative ? -*v : *v;
  }
  size_t split = s.find_last_of(L" -", slash);
  double whole = 0;
  std::wstring_view frac = s;
  if (split != std::wstring_view::npos) {
    std::optional<double> w = plainNumber(s.substr(0, split));
    if (!w || *w < 0) return std::nullopt;
    whole = *w;
    frac = s.substr(split + 1);
  }
  slash = frac.find(L'/');
  std::optional<double> num = plainNumber(frac.substr(0, slash));
  std::optional<double> den = plainNumber(frac.substr(slash + 1));
  if (!num || !den || *den == 0 || *num < 0 || *den < 0) return std::nullopt;
  double v = whole + *num / *den;
  return negative ? -v : v;
}

// 1'-2.5", 1'2", 2', 3" or 3 (inches).
std::optional<double> feetAndInches(std::wstring_view s) {
  s = trimmed(s);
  if (s.empty()) return std::nullopt;
  bool negative = s.front() == L'-';
  if (negative) s = trimmed(s.substr(1));
  double inches = 0;
  size_t foot = s.find(L'\'');
  if (foot != std::wstring_view::npos) {
    std::optional<double> feet = plainNumber(s.substr(0, foot));
    if (!feet || *feet < 0) return std::nullopt;
    inches = *feet * 12;
    s = trimmed(s.substr(foot + 1));
    if (!s.empty() && s.front() == L'-') s = trimmed(s.substr(1));
    if (s.empty()) return negative ? -inches : inches;
  }
  if (!s.empty() && s.back() == L'"') s.remove_suffix(1);
  std::optional<double> rest = fractionalNumber(s);
  if (!rest || *rest < 0) return std::nullopt;
  inches += *rest;
  return negative ? -inches : inches;
}

}  // namespace

std::wstring angleToText(double radians, int mode, int precision) {
  double a = normalized(radians);
  switch (mode) {
    case 1: return dms(a * 180 / std::numbers::pi, precision);
    case 2: return fixed(a * 200 / std::numbers::pi, precision) + L"g";
    case 3: return fixed(a, precision) + L"r";
    case 4: return bearing(a, precision);
    default: return fixed(a * 180 / std::numbers::pi, precision);
  }
}

std::optional<double> textToAngle(std::wstring_view text, int mode) {
  std::wstring_view s = trimmed(text);
  if (s.empty()) return std::nullopt;
  std::optional<double> deg;
  switch (mode) {
    case 2: {
      if (s.back() == L'g' || s.back() == L'G') s.remove_suffix(1);
      std::optional<double> g = plainNumber(s);
      if (!g) return std::nullopt;
      return *g * std::numbers::pi / 200;
    }
    case 3: {
      if (s.back() == L'r' || s.back() == L'R') s.remove_suffix(1);
      return plainNumber(s);
    }
    case 4:
      if (std::optional<double> b = bearingRadians(s)) return b;
      deg = dmsDegrees(s);
      break;
    default:
      deg = dmsDegrees(s);
  }
  if (!deg) return std::nullopt;
  return *deg * std::numbers::pi / 180;
}

std::optional<double> textToDistance(std::wstring_view text, int mode) {
  switch (mode) {
    case 3:
    case 4: return feetAndInches(text);
    case 5: return fractionalNumber(text);
    default: return plainNumber(text);
  }
}

}  // namespace zyn::lisp
