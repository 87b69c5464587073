// printf-style formatting with the host's wide conventions (see wide_format.h).
#include "api/wide_format.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "api/platform_access.h"
#include "platform/codepage.h"

namespace zyn {

namespace {

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  std::string length;  // "", "h", "hh", "l", "ll", "I64", "z", "j", "t", "L"
  wchar_t conversion = 0;
};

std::wstring pad(std::wstring text, const Spec& spec) {
  if (spec.precision >= 0 && static_cast<int>(text.size()) > spec.precision) text.resize(spec.precision);
  if (spec.width > static_cast<int>(text.size())) {
    std::wstring fill(spec.width - text.size(), L' ');
    text = spec.flags.find('-') != std::string::npos ? text + fill : fill + text;
  }
  return text;
}

std::string numericFormat(const Spec& spec, const char* lengthForC) {
  std::string f = "%" + spec.flags;
  if (spec.width >= 0) f += std::to_string(spec.width);
  if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
  f += lengthForC;
  f += static_cast<char>(spec.conversion);
  return f;
}

template <typename T>
std::wstring formatNumber(const Spec& spec, const char* lengthForC, T value) {
  std::string f = numericFormat(spec, lengthForC);
  int n = std::snprintf(nullptr, 0, f.c_str(), value);
  if (n < 0) return L"";
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(buf.data(), buf.size(), f.c_str(), value);
  buf.resize(n);
  return std::wstring(buf.begin(), buf.end());
}

bool isNarrowText(const Spec& spec) {
  return spec.length == "h" || spec.conversion == L'S' || spec.conversion == L'C';
}

// The arguments are read through a pointer to one va_list so that every helper takes the next.
int intArgument(va_list* args) { return va_arg(*args, int); }

// Flags, width, precision and length of a conversion; p is past the '%' and ends on the
// conversion character (0 at the end of the format).
Spec parseSpec(const wchar_t*& p, va_list* args) {
  Spec spec;
  while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'#' || *p == L'0') spec.flags += static_cast<char>(*p++);
  if (*p == L'*') {
    spec.width = intArgument(args);
    if (spec.width < 0) {
      spec.flags += '-';
      spec.width = -spec.width;
    }
    ++p;
  } else {
    while (*p >= L'0' && *p <= L'9') spec.width = (spec.width < 0 ? 0 : spec.width) * 10 + (*p++ - L'0');
  }
  if (*p == L'.') {
    ++p;
    spec.precision = 0;
    if (*p == L'*') {
      spec.precision = intArgument(args);
      ++p;
    } else {
      while (*p >= L'0' && *p <= L'9') spec.precision = spec.precision * 10 + (*p++ - L'0');
    }
  }
  if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
    spec.length = "ll";
    p += 3;
  } else if (p[0] == L'h' && p[1] == L'h') {
    spec.length = "hh";
    p += 2;
  } else if (p[0] == L'l' && p[1] == L'l') {
    spec.length = "ll";
    p += 2;
  } else if (*p == L'h' || *p == L'l' || *p == L'z' || *p == L'j' || *p == L't' || *p == L'L' || *p == L'w') {
    spec.length = std::string(1, static_cast<char>(*p == L'w' ? 'l' : *p));
    ++p;
  }
  spec.conversion = *p;
  return spec;
}

bool is64Bit(const Spec& spec) { return spec.length == "ll" || spec.length == "j"; }
bool isLong(const Spec& spec) { return spec.length == "l" || spec.length == "z" || spec.length == "t"; }

std::wstring formatSigned(const Spec& spec, va_list* args) {
  if (is64Bit(spec)) return formatNumber(spec, "ll", va_arg(*args, long long));
  if (isLong(spec)) return formatNumber(spec, "l", va_arg(*args, long));
  return formatNumber(spec, "", va_arg(*args, int));
}

std::wstring formatUnsigned(const Spec& spec, va_list* args) {
  if (is64Bit(spec)) return formatNumber(spec, "ll", va_arg(*args, unsigned long long));
  if (isLong(spec)) return formatNumber(spec, "l", va_arg(*args, unsigned long));
  return formatNumber(spec, "", va_arg(*args, unsigned int));
}

// A character is padded to the width but never cut by a precision.
std::wstring formatCharacter(const Spec& spec, va_list* args) {
  int c = intArgument(args);
  std::wstring text;
  if (isNarrowText(spec)) text = platform::toWide(std::string(1, static_cast<char>(c)), currentPlatformSettings().codepage);
  else text = std::wstring(1, static_cast<wchar_t>(c));
  return pad(text, Spec{spec.flags, spec.width, -1, "", L'c'});
}

std::wstring formatText(const Spec& spec, va_list* args) {
  std::wstring text;
  if (isNarrowText(spec)) {
    const char* s = va_arg(*args, const char*);
    text = s ? platform::toWide(s, currentPlatformSettings().codepage) : L"(null)";
  } else {
    const wchar_t* s = va_arg(*args, const wchar_t*);
    text = s ? s : L"(null)";
  }
  return pad(text, spec);
}

// The text of one conversion, taking its argument.
std::wstring formatConversion(const Spec& spec, va_list* args) {
  switch (spec.conversion) {
    case L'd': case L'i': return formatSigned(spec, args);
    case L'u': case L'x': case L'X': case L'o': return formatUnsigned(spec, args);
    case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A':
      return formatNumber(spec, "", va_arg(*args, double));
    case L'p': return formatNumber(spec, "", va_arg(*args, void*));
    case L'c': case L'C': return formatCharacter(spec, args);
    case L's': case L'S': return formatText(spec, args);
    case L'n':
      (void)va_arg(*args, int*);  // never written through
      return L"";
    default: return std::wstring{L'%', spec.conversion};
  }
}

}  // namespace

std::wstring formatWide(const ACHAR* format, va_list args) {
  std::wstring out;
  if (format == nullptr) return out;
  va_list remaining;
  va_copy(remaining, args);
  for (const wchar_t* p = format; *p != 0; ++p) {
    if (*p != L'%') {
      out += *p;
      continue;
    }
    ++p;
    if (*p == L'%') {
      out += L'%';
      continue;
    }
    Spec spec = parseSpec(p, &remaining);
    if (*p == 0) break;
    out += formatConversion(spec, &remaining);
  }
  va_end(remaining);
  return out;
}

}  // namespace zyn
