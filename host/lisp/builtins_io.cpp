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

// (fn [value [file]]): the value written as `text` gives it, to the file or the command line.
// With no argument the result is the symbol that prints nothing: (princ) ends a function quietly.
template <typename Text>
Value printWith(Args& args, Text text) {
  args.expect(0, 2);
  if (args.size() == 0) return noValue();
  emit(args, text(args[0]));
  return args[0];
}

Value princOf(Args& args) { return printWith(args, princText); }
Value prin1Of(Args& args) { return printWith(args, prin1Text); }

// A new line, the value as prin1 writes it, and a space.
Value printOf(Args& args) {
  return printWith(args, [](const Value& v) { return L"\n" + prin1Text(v) + L" "; });
}

}  // namespace

ZYN_LISP_BUILTIN(L"princ", princOf);
ZYN_LISP_BUILTIN(L"prin1", prin1Of);
ZYN_LISP_BUILTIN(L"print", printOf);

}  // namespace zyn::lisp
