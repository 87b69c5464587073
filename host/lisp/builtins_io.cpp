// Printing built-ins: princ prin1 print, to the command line or to an open file.
#include <cstdio>
#include <string>

#include "lisp/builtin.h"
#include "platform/utf8.h"

namespace zyn::lisp {

namespace {

void emit(Args& args, const std::wstring& text) {
  if (!args.has(1) || args[1].isNil()) {
    writeCommandLine(args.interp(), text);
    return;
  }
  std::string bytes = toUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), args.file(1).stream);
}

// With no argument the result is the symbol that prints nothing: (princ) ends a function quietly.
Value princOf(Args& args) {
  args.expect(0, 2);
  if (args.size() == 0) return noValue();
  emit(args, princText(args[0]));
  return args[0];
}

Value prin1Of(Args& args) {
  args.expect(0, 2);
  if (args.size() == 0) return noValue();
  emit(args, prin1Text(args[0]));
  return args[0];
}

// A new line, the value as prin1 writes it, and a space.
Value printOf(Args& args) {
  args.expect(0, 2);
  if (args.size() == 0) return noValue();
  emit(args, L"\n" + prin1Text(args[0]) + L" ");
  return args[0];
}

}  // namespace

ZYN_LISP_BUILTIN(L"princ", princOf);
ZYN_LISP_BUILTIN(L"prin1", prin1Of);
ZYN_LISP_BUILTIN(L"print", printOf);

}  // namespace zyn::lisp
