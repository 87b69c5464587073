// String built-ins: strcat strlen substr itoa rtos. Positions and lengths count UTF-16 code
// units, as strings are held on the platform the LISP programs were written for.
#include <iterator>
#include <string>

#include "acutads.h"
#include "lisp/builtin.h"
#include "lisp/utf16_text.h"

namespace zyn::lisp {

namespace {

size_t utf16Length(const std::wstring& s) {
  size_t n = s.size();
  for (wchar_t c : s)
    if (static_cast<char32_t>(c) > 0xFFFF && static_cast<char32_t>(c) <= 0x10FFFF) ++n;
  return n;
}

Value strcatOf(Args& args) {
  std::wstring out;
  for (size_t i = 0; i < args.size(); ++i) out += args.string(i);
  return makeString(std::move(out));
}

// The lengths of all its arguments together.
Value strlenOf(Args& args) {
  size_t n = 0;
  for (size_t i = 0; i < args.size(); ++i) n += utf16Length(args.string(i));
  return Value::integer(static_cast<int32_t>(n));
}

Value substrOf(Args& args) {
  args.expect(2, 3);
  const std::wstring& text = args.string(0);
  int32_t start = args.integer(1);
  if (start < 1) raiseBadValue(L"positive", args[1]);
  std::u16string units = toUtf16Units(text);
  size_t from = static_cast<size_t>(start) - 1;
  if (from >= units.size()) return makeString(L"");
  size_t count = std::u16string::npos;
  if (args.has(2) && !args[2].isNil()) {
    int32_t length = args.integer(2);
    if (length < 0) raiseBadValue(L"non-negative", args[2]);
    count = static_cast<size_t>(length);
  }
  return makeString(fromUtf16Units(units.substr(from, count)));
}

Value itoaOf(Args& args) {
  args.expect(1);
  // The digits by hand: std::to_wstring goes through swprintf.
  const int32_t n = args.integer(0);
  int64_t rest = n < 0 ? -int64_t(n) : int64_t(n);
  wchar_t digits[12];
  wchar_t* first = std::end(digits);
  do {
    *--first = static_cast<wchar_t>(L'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (n < 0) *--first = L'-';
  return makeString(std::wstring(first, std::end(digits)));
}

// (rtos number [mode [precision]]): without a mode or precision, lunits and luprec decide.
Value rtosOf(Args& args) {
  args.expect(1, 3);
  double value = args.number(0);
  int mode = args.has(1) ? args.integer(1) : -1;
  int precision = args.has(2) ? args.integer(2) : -1;
  if (args.has(1) && (mode < 1 || mode > 5)) raiseBadValue(L"unit mode", args[1]);
  if (args.has(2) && precision < 0) raiseBadValue(L"non-negative", args[2]);
  ACHAR buffer[512];
  if (acdbRToS(value, mode, precision, buffer, sizeof buffer / sizeof buffer[0]) != RTNORM)
    raiseBadValue(L"number", args[0]);
  return makeString(buffer);
}

}  // namespace

ZYN_LISP_BUILTIN(L"strcat", strcatOf);
ZYN_LISP_BUILTIN(L"strlen", strlenOf);
ZYN_LISP_BUILTIN(L"substr", substrOf);
ZYN_LISP_BUILTIN(L"itoa", itoaOf);
ZYN_LISP_BUILTIN(L"rtos", rtosOf);

}  // namespace zyn::lisp
