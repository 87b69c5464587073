// autoload and autoarxload: commands whose file is loaded the first time one of them is called.
// Each command C:NAME is defined as a stub that loads the file (with load, or arxload for a
// module), then calls the C:NAME the file defined with the same arguments.
#include "lisp/builtin.h"
#include "lisp/evaluator.h"
#include "lisp/interpreter_impl.h"
#include "lisp/letter_case.h"

namespace zyn::lisp {

namespace {

// (file command module-p): what a stub calls.
Value loadAndRun(Args& args) {
  Interp& interp = args.interp();
  const Value file = args[0];
  Symbol* command = args.symbol(1);
  const bool module = !args[2].isNil();
  const Value stub = command->value;
  callFunction(interp, intern(interp, module ? L"arxload" : L"load")->value, std::span<const Value>(&file, 1));
  const Value& loaded = command->value;
  if (loaded.isNil() || (loaded.type() == stub.type() && loaded.type() == Type::Usubr &&
                         loaded.as<UserFunction>() == stub.as<UserFunction>()))
    raise(L"autoload: loading " + prin1Text(file) + L" did not define " + command->name);
  std::vector<Value> rest(args.all().begin() + 3, args.all().end());
  return callFunction(interp, loaded, rest);
}

const Builtin kLoadAndRun{L"AUTOLOAD-STUB", loadAndRun, nullptr};

Value quoted(Interp& interp, const Value& v) { return cons(Value::symbol(interp.symQuote), cons(v, Value())); }

// A stub for C:NAME: (lambda () (apply <loadAndRun> '(file C:NAME module-p))).
void defineStub(Interp& interp, const Value& file, const std::wstring& name, bool module) {
  std::wstring upper = toUpper(name);
  if (upper.rfind(L"C:", 0) != 0) upper = L"C:" + upper;
  Symbol* command = intern(interp, upper);
  ListBuilder data;
  data.add(file);
  data.add(Value::symbol(command));
  data.add(module ? t() : Value());
  ListBuilder call;
  call.add(Value::symbol(intern(interp, L"apply")));
  call.add(Value::subr(&kLoadAndRun));
  call.add(quoted(interp, data.take()));
  const Value definition = cons(Value(), cons(call.take(), Value()));
  command->value = makeUserFunction(interp, command, definition);
}

// (autoload file commands) and (autoarxload file commands): nil.
Value defineStubs(Args& args, bool module) {
  args.expect(2);
  args.string(0);
  const Value& commands = properList(args, 1);
  for (const Value& c : listItems(commands))
    if (c.type() != Type::Str) raiseBadType(messages::kStringp, c);
  for (const Value& c : listItems(commands)) defineStub(args.interp(), args[0], c.as<String>()->text, module);
  return Value();
}

Value autoloadOf(Args& args) { return defineStubs(args, false); }
Value autoarxloadOf(Args& args) { return defineStubs(args, true); }

}  // namespace

ZYN_LISP_BUILTIN(L"autoload", autoloadOf);
ZYN_LISP_BUILTIN(L"autoarxload", autoarxloadOf);

}  // namespace zyn::lisp
