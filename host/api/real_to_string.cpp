// acdbRToS: a real as text in the host's length formats (scientific, decimal, engineering,
// architectural, fractional).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>

#include "acutads.h"
#include "api/host.h"
#include "editor/sysvars.h"

// Rounding. Every format rounds half away from zero, and it rounds the value as a person
// wrote it: the shortest decimal that reads back as the same double (1.005 is "1.005", not
// its binary neighbour 1.00499999999999989...). So (rtos 1.005 2 2) is "1.01" and
// (rtos 2.5 2 0) is "3", as one expects from the typed numbers. The arithmetic after that
// works on decimal digits, so no further binary rounding creeps in, at any size of value.

namespace {

// A non-negative number: the integer written by digits, times 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal shortestDecimal(double magnitude) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));  // "d.ddde+XX" or "de-XX"
  const size_t e = text.find('e');
  Decimal d;
  int fractionDigits = 0;
  bool inFraction = false;
  for (char c : text.substr(0, e)) {
    if (c == '.') {
      inFraction = true;
      continue;
    }
    d.digits += c;
    if (inFraction) ++fractionDigits;
  }
  int exp10 = 0;
  std::string_view expText = text.substr(e + 1);
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
  d.exponent = exp10 - fractionDigits;
  return d;
}

void increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string stripLeadingZeros(std::string digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// round(value * 10^places), half away from zero, as integer digits.
std::string scaledInteger(const Decimal& d, int places) {
  const long shift = static_cast<long>(d.exponent) + places;
  if (shift >= 0) return stripLeadingZeros(d.digits + std::string(static_cast<size_t>(shift), '0'));
  const size_t drop = static_cast<size_t>(-shift);
  if (drop > d.digits.size()) return "0";  // below a tenth of the last place: rounds to 0
  std::string kept = d.digits.substr(0, d.digits.size() - drop);
  if (d.digits[d.digits.size() - drop] >= '5') increment(kept);
  return kept.empty() ? "0" : stripLeadingZeros(kept);
}

Decimal times(Decimal d, uint32_t factor) {
  std::string out(d.digits.size(), '0');
  uint64_t carry = 0;
  for (size_t i = d.digits.size(); i-- > 0;) {
    const uint64_t v = static_cast<uint64_t>(d.digits[i] - '0') * factor + carry;
    out[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  while (carry) {
    out.insert(out.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  d.digits = stripLeadingZeros(out);
  return d;
}

// Integer digits divided by a small divisor (below 2^60): quotient digits and remainder.
std::string divide(const std::string& digits, uint64_t divisor, uint64_t* remainder) {
  std::string q;
  uint64_t rem = 0;
  for (char c : digits) {
    rem = rem * 10 + static_cast<uint64_t>(c - '0');
    q += static_cast<char>('0' + rem / divisor);
    rem %= divisor;
  }
  *remainder = rem;
  return stripLeadingZeros(q);
}

uint64_t pow10(int n) {
  uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Integer digits n read as a number with `places` decimals: its whole and fraction digits.
void splitPlaces(std::string n, int places, std::string* whole, std::string* fraction) {
  if (n.size() <= static_cast<size_t>(places)) n.insert(0, static_cast<size_t>(places) + 1 - n.size(), '0');
  *whole = n.substr(0, n.size() - static_cast<size_t>(places));
  *fraction = n.substr(n.size() - static_cast<size_t>(places));
}

// DIMZIN's decimal bits: 4 drops a leading zero ("0.5" -> ".5"), 8 drops trailing zeros of
// the fraction ("12.5000" -> "12.5", "12.0000" -> "12").
std::string decimalText(std::string whole, std::string fraction, int dimzin) {
  if (dimzin & 8) {
    const size_t last = fraction.find_last_not_of('0');
    fraction = last == std::string::npos ? "" : fraction.substr(0, last + 1);
  }
  if ((dimzin & 4) && whole == "0" && !fraction.empty()) whole.clear();
  std::string text = whole;
  if (!fraction.empty()) text += "." + fraction;
  return text.empty() ? "0" : text;
}

std::string scientific(const Decimal& d, int prec) {
  const bool zero = d.digits == "0";
  // The mantissa m (1 <= m < 10) of value = m * 10^x, rounded to prec places.
  long x = zero ? 0 : d.exponent + static_cast<long>(d.digits.size()) - 1;
  Decimal mantissa{d.digits, -static_cast<int>(d.digits.size()) + 1};
  std::string m = scaledInteger(mantissa, prec);
  if (m.size() > static_cast<size_t>(prec) + 1) {  // 9.99995 rounded up to 10.0000
    m.pop_back();
    ++x;
  }
  if (zero) m = std::string(static_cast<size_t>(prec) + 1, '0');
  std::string text(1, m[0]);
  if (prec > 0) text += "." + m.substr(1);
  const std::string e = std::to_string(x < 0 ? -x : x);
  text += x < 0 ? "E-" : "E+";
  text += e.size() < 2 ? "0" + e : e;
  return text;
}

// Feet and inches as DIMZIN's low bits have them: 0 drops zero feet and exactly zero
// inches, 1 keeps both, 2 keeps zero feet and drops zero inches, 3 keeps zero inches and
// drops zero feet. inches(feetShown) gives the inch text without its mark.
template <class InchText>
std::string feetAndInches(const std::string& feet, bool zeroInches, int dimzin, InchText inches) {
  const int z = dimzin & 3;
  const bool dropZeroFeet = z == 0 || z == 3;
  const bool dropZeroInches = z == 0 || z == 2;
  if (feet == "0" && dropZeroFeet) return inches(false) + "\"";
  if (zeroInches && dropZeroInches) return feet + "'";
  return feet + "'-" + inches(true) + "\"";
}

std::string fraction(uint64_t numerator, uint64_t denominator) {
  const uint64_t g = std::gcd(numerator, denominator);
  return std::to_string(numerator / g) + "/" + std::to_string(denominator / g);
}

// A whole number and a fraction: "15 1/2", "15", "1/2" (or "0 1/2" when the whole must show).
std::string mixed(const std::string& whole, uint64_t numerator, uint64_t denominator, bool showZeroWhole) {
  if (numerator == 0) return whole;
  if (whole == "0" && !showZeroWhole) return fraction(numerator, denominator);
  return whole + " " + fraction(numerator, denominator);
}

std::string format(double value, int unit, int prec, int dimzin) {
  const Decimal d = shortestDecimal(std::fabs(value));
  std::string text;
  switch (unit) {
    case 1: text = scientific(d, prec); break;
    case 2: {
      std::string whole, frac;
      splitPlaces(scaledInteger(d, prec), prec, &whole, &frac);
      text = decimalText(whole, frac, dimzin);
      break;
    }
    case 3: {  // engineering: the value in inches, shown as feet and decimal inches
      uint64_t rem = 0;
      const std::string feet = divide(scaledInteger(d, prec), 12 * pow10(prec), &rem);
      std::string whole, frac;
      splitPlaces(std::to_string(rem), prec, &whole, &frac);
      const std::string inches = decimalText(whole, frac, dimzin);
      text = feetAndInches(feet, rem == 0, dimzin, [&](bool) { return inches; });
      break;
    }
    case 4:    // architectural: feet and fractional inches
    case 5: {  // fractional: whole units and a fraction
      // The finest fraction the host shows is 1/256 (precision 8).
      const uint64_t den = uint64_t{1} << (prec > 8 ? 8 : prec);
      const std::string n = scaledInteger(times(d, static_cast<uint32_t>(den)), 0);
      uint64_t rem = 0;
      if (unit == 5) {
        const std::string whole = divide(n, den, &rem);
        text = mixed(whole, rem, den, false);
        break;
      }
      const std::string feet = divide(n, 12 * den, &rem);
      const std::string inches = std::to_string(rem / den);
      const uint64_t num = rem % den;
      text = feetAndInches(feet, rem == 0, dimzin, [&](bool feetShown) { return mixed(inches, num, den, feetShown); });
      break;
    }
  }
  // A value that rounds to zero has no sign.
  if (value < 0.0 && text.find_first_of("123456789") != std::string::npos) text.insert(0, "-");
  return text;
}

short shortVariable(const wchar_t* name, short fallback) {
  zyn::Host* host = zyn::Host::current();
  if (host == nullptr) return fallback;
  const auto v = host->sysvars().value(name);
  return v && std::holds_alternative<short>(*v) ? std::get<short>(*v) : fallback;
}

}  // namespace

int acdbRToS(ads_real val, int unit, int prec, ACHAR* str, size_t bufLen) {
  if (str == nullptr || bufLen == 0) return RTERROR;
  str[0] = L'\0';
  if (unit == -1) unit = shortVariable(L"lunits", 2);
  if (prec == -1) prec = shortVariable(L"luprec", 4);
  // Sixteen places exhaust what a double holds; beyond that a precision is a mistake.
  if (unit < 1 || unit > 5 || prec < 0 || prec > 16 || !std::isfinite(val)) return RTERROR;
  const std::string text = format(val, unit, prec, shortVariable(L"dimzin", 0));
  if (text.size() + 1 > bufLen) return RTERROR;
  for (size_t i = 0; i < text.size(); ++i) str[i] = static_cast<ACHAR>(text[i]);
  str[text.size()] = L'\0';
  return RTNORM;
}
