// Formatting reals, integers and handles for DXF files.
#include "io/dxf_numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zyn::io {

namespace {

// The decimal digits of n (n > 0), most significant first, and their count.
int decimalDigits(uint64_t n, char* digits) {
  char reversed[24];
  int count = 0;
  for (; n; n /= 10) reversed[count++] = char('0' + n % 10);
  for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  return count;
}

// A whole number below 10^15 in the form std::to_chars chooses: plain digits unless the
// scientific form ("1e+05") is shorter. False when the scientific form is, so the caller falls
// back to std::to_chars.
bool writeWhole(char*& out, double value) {
  const bool negative = value < 0;
  const uint64_t n = uint64_t(negative ? -value : value);
  if (n == 0) {
    std::memcpy(out, "0.0", 3);
    out += 3;
    return true;
  }
  char digits[24];
  const int count = decimalDigits(n, digits);
  int trailingZeros = 0;
  while (trailingZeros < count - 1 && digits[count - 1 - trailingZeros] == '0') ++trailingZeros;
  const int significant = count - trailingZeros;
  const int scientificLength = significant + (significant > 1 ? 1 : 0) + 4;  // "d.ddde+XX": exponent < 100
  if (count > scientificLength) return false;
  if (negative) *out++ = '-';
  std::memcpy(out, digits, size_t(count));
  out += count;
  std::memcpy(out, ".0", 2);
  out += 2;
  return true;
}

// A value with one to three decimals (m / 10^k, m of at most 15 digits and not a multiple of
// 10): below 15 significant digits a decimal is the only one that short to read back as its
// double, so its digits are the shortest form; and the plain form is never longer than the
// scientific one for so few decimals.
bool writeFewDecimals(char*& out, double value) {
  const bool negative = value < 0;
  const double magnitude = negative ? -value : value;
  constexpr double kScale[] = {1, 10, 100, 1000};
  for (int k = 1; k <= 3; ++k) {
    const double scaled = magnitude * kScale[k];
    if (scaled >= 1e15) return false;
    const uint64_t m = uint64_t(scaled);
    if (double(m) != scaled) continue;  // not whole yet
    if (m % 10 == 0 || double(m) / kScale[k] != magnitude) return false;
    char digits[24];
    int count = decimalDigits(m, digits);
    if (negative) *out++ = '-';
    if (count <= k) {
      *out++ = '0';
      *out++ = '.';
      for (int z = count; z < k; ++z) *out++ = '0';
      std::memcpy(out, digits, size_t(count));
      out += count;
      return true;
    }
    std::memcpy(out, digits, size_t(count - k));
    out += count - k;
    *out++ = '.';
    std::memcpy(out, digits + count - k, size_t(k));
    out += k;
    return true;
  }
  return false;
}

}  // namespace

char* writeReal(char* out, double value) {
  if (!std::isfinite(value)) value = 0;
  const bool negativeZero = value == 0 && std::signbit(value);
  if (!negativeZero && std::fabs(value) < 1e15) {
    if (value == double(int64_t(value))) {
      if (writeWhole(out, value)) return out;
    } else if (writeFewDecimals(out, value)) {
      return out;
    }
  }
  char* start = out;
  out = std::to_chars(out, out + kNumberRoom - 2, value).ptr;
  if (!std::memchr(start, '.', size_t(out - start)) && !std::memchr(start, 'e', size_t(out - start))) {
    std::memcpy(out, ".0", 2);
    out += 2;
  }
  return out;
}

char* writeInteger(char* out, int64_t value) { return std::to_chars(out, out + kNumberRoom, value).ptr; }

char* writeHandle(char* out, uint64_t handle) {
  static const char kHex[] = "0123456789ABCDEF";
  char reversed[16];
  int count = 0;
  do {
    reversed[count++] = kHex[handle & 15];
    handle >>= 4;
  } while (handle);
  while (count) *out++ = reversed[--count];
  return out;
}

}  // namespace zyn::io
