// The printer: AutoLISP's real format, string escapes, and the printed forms of every value.
#include "lisp/printer.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "lisp/builtin.h"
#include "lisp/stack_guard.h"

namespace zyn::lisp {

namespace {

std::wstring widen(std::string_view s) { return std::wstring(s.begin(), s.end()); }

// AutoLISP writes exponents as the old Windows C library did: a sign and at least three digits
// (1.0e+010), and a mantissa that always has a fraction.
std::wstring exponentForm(std::string mantissa, int exponent) {
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return widen(mantissa + exp);
}

// Drops trailing zeros of the fraction but keeps one digit after the point: 100.0, 2.5.
std::string trimFraction(std::string s) {
  size_t dot = s.find('.');
  if (dot == std::string::npos) return s + ".0";
  size_t last = s.find_last_not_of('0');
  if (last == dot) last = dot + 1;
  s.erase(last + 1);
  return s;
}

std::wstring formatWithDigits(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
  std::string text(buf);
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  // %g's rule: exponent form below 1e-4 and from 10^digits up (after rounding).
  if (exponent < -4 || exponent >= digits) return exponentForm(trimFraction(text.substr(0, e)), exponent);
  std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), value);
  return widen(trimFraction(buf));
}

// The shortest digits that read back as the same double, laid out as formatWithDigits does for
// as many digits as the shortest text has (at least six, so that the switch to the exponent
// form comes where it comes by default).
std::wstring formatShortest(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string text(buf, end);
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = text.substr(0, e);
  bool negative = !mantissa.empty() && mantissa[0] == '-';
  std::string digitsOnly;
  for (char c : mantissa)
    if (c >= '0' && c <= '9') digitsOnly += c;
  int count = static_cast<int>(digitsOnly.size());
  if (exponent < -4 || exponent >= std::max(count, 6)) return exponentForm(mantissa, exponent);
  std::string fixed = negative ? "-" : "";
  if (exponent >= 0) {
    std::string whole = digitsOnly.substr(0, std::min(count, exponent + 1));
    whole.append(static_cast<size_t>(std::max(0, exponent + 1 - count)), '0');
    std::string frac = count > exponent + 1 ? digitsOnly.substr(exponent + 1) : "0";
    fixed += whole + "." + frac;
  } else {
    fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digitsOnly;
  }
  return widen(fixed);
}

void appendEscaped(std::wstring& out, const std::wstring& s) {
  out += L'"';
  for (wchar_t c : s) {
    switch (c) {
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      case L'\x1b': out += L"\\e"; break;
      default:
        if (c >= 0 && c < 32) {
          wchar_t octal[8];
          std::swprintf(octal, 8, L"\\%03o", static_cast<unsigned>(c));
          out += octal;
        } else {
          out += c;
        }
    }
  }
  out += L'"';
}

void appendTagged(std::wstring& out, const wchar_t* kind, const void* address, const std::wstring& name) {
  wchar_t buf[64];
  std::swprintf(buf, 64, L"#<%ls @%016" PRIxPTR, kind, reinterpret_cast<std::uintptr_t>(address));
  out += buf;
  if (!name.empty()) out += L" " + name;
  out += L">";
}

}  // namespace

std::wstring formatReal(double value, int digits) {
  if (std::isnan(value)) return std::signbit(value) ? L"-1.#IND" : L"1.#QNAN";
  if (std::isinf(value)) return value < 0 ? L"-1.#INF" : L"1.#INF";
  if (digits <= 0) return formatShortest(value);
  return formatWithDigits(value, std::min(digits, 20));
}

void printValue(std::wstring& out, const Value& v, bool quoted, int digits) {
  switch (v.type()) {
    case Type::Nil:
      out += L"nil";
      return;
    case Type::Int:
      out += std::to_wstring(v.asInt());
      return;
    case Type::Real:
      out += formatReal(v.asReal(), digits);
      return;
    case Type::Str:
      if (quoted)
        appendEscaped(out, v.as<String>()->text);
      else
        out += v.as<String>()->text;
      return;
    case Type::Sym:
      out += v.asSymbol()->name;
      return;
    case Type::List: {
      NestingGuard nesting;
      out += L'(';
      Value rest = v;
      bool first = true;
      while (rest.isCons()) {
        if (!first) out += L' ';
        first = false;
        printValue(out, car(rest), quoted, digits);
        Value next = cdr(rest);
        rest = std::move(next);
      }
      if (!rest.isNil()) {
        out += L" . ";
        printValue(out, rest, quoted, digits);
      }
      out += L')';
      return;
    }
    case Type::Subr:
      appendTagged(out, L"SUBR", v.asBuiltin(), v.asBuiltin()->name);
      return;
    case Type::Usubr: {
      auto* f = v.as<UserFunction>();
      appendTagged(out, L"USUBR", f, f->name ? f->name->name : L"-lambda-");
      return;
    }
    case Type::Exsubr: {
      auto* f = v.as<ExternalFunction>();
      appendTagged(out, L"EXRXSUBR", f, f->name ? f->name->name : L"");
      return;
    }
    case Type::Ename: {
      wchar_t buf[64];
      std::swprintf(buf, 64, L"<Entity name: %" PRIx64 ">", static_cast<uint64_t>(v.as<Name>()->words[0]));
      out += buf;
      return;
    }
    case Type::Pickset: {
      wchar_t buf[64];
      std::swprintf(buf, 64, L"<Selection set: %" PRId64 ">", v.as<Name>()->words[0]);
      out += buf;
      return;
    }
    case Type::File:
      // AutoLISP names the file as it was opened, written as prin1 writes a string.
      out += L"#<file ";
      printValue(out, makeString(v.as<File>()->name), true, digits);
      out += L'>';
      return;
    case Type::Opaque:
      out += v.as<OpaqueObject>()->printed();
      return;
  }
}

namespace {
thread_local int printingDigits = 6;
}

int currentDigits() { return printingDigits; }

PrintDigitsScope::PrintDigitsScope(int digits) : outer_(printingDigits) { printingDigits = digits; }

PrintDigitsScope::~PrintDigitsScope() { printingDigits = outer_; }

std::wstring princText(const Value& v) {
  std::wstring out;
  printValue(out, v, false, currentDigits());
  return out;
}

std::wstring prin1Text(const Value& v) {
  std::wstring out;
  printValue(out, v, true, currentDigits());
  return out;
}

}  // namespace zyn::lisp
