// Command-line built-ins: terpri prompt alert.
#include "acedads.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

Value terpriOf(Args& args) {
  args.expect(0);
  writeCommandLine(args.interp(), L"\n");
  return Value();
}

Value promptOf(Args& args) {
  args.expect(1);
  writeCommandLine(args.interp(), args.string(0));
  return Value();
}

Value alertOf(Args& args) {
  args.expect(1);
  args.interp().services.alert(args.string(0));
  return Value();
}

}  // namespace

ZYN_LISP_BUILTIN(L"terpri", terpriOf);
ZYN_LISP_BUILTIN(L"prompt", promptOf);
ZYN_LISP_BUILTIN(L"alert", alertOf);

}  // namespace zyn::lisp
