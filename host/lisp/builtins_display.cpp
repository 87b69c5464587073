// Built-ins that look after the screen, memory and the debugger in an interactive editor:
// textscr graphscr gc trace untrace, and the predicate vl-symbolp. This host has no screens
// to switch, collects garbage as references are dropped and has no debugger, so these do
// nothing beyond checking their arguments.
#include "lisp/builtin.h"

namespace zyn::lisp {

namespace {

// textscr, graphscr and gc: no effect here, nil as they return.
Value noEffectOf(Args& args) {
  args.expect(0);
  return Value();
}

// trace and untrace take function names, not evaluated, and return the last one (nil when
// given none).
Value traceForm(Interp&, const Value& forms) {
  Value last;
  for (const Value* f = &forms; f->isCons(); f = &cdr(*f)) {
    last = car(*f);
    if (last.type() != Type::Sym) raiseBadType(messages::kSymbolp, last);
  }
  return last;
}

// nil is not a symbol for vl-symbolp, though symbolp says it is.
Value vlSymbolpOf(Args& args) {
  args.expect(1);
  return truth(args[0].type() == Type::Sym);
}

}  // namespace

ZYN_LISP_BUILTIN(L"textscr", noEffectOf);
ZYN_LISP_BUILTIN(L"graphscr", noEffectOf);
ZYN_LISP_BUILTIN(L"gc", noEffectOf);
ZYN_LISP_BUILTIN(L"trace", traceForm);
ZYN_LISP_BUILTIN(L"untrace", traceForm);
ZYN_LISP_BUILTIN(L"vl-symbolp", vlSymbolpOf);

}  // namespace zyn::lisp
