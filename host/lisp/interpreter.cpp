// The interpreter as the host drives it: built-in tables, drawing globals, source evaluation.
#include "lisp/interpreter.h"

#include <stdexcept>

#include "lisp/builtin.h"
#include "lisp/builtin_registry.h"
#include "lisp/evaluator.h"
#include "lisp/interpreter_impl.h"
#include "lisp/printer.h"
#include "lisp/reader.h"
#include "editor/commands/command_processor.h"
#include "editor/editor.h"
#include "lisp/stack_guard.h"
#include "lisp/vla/sent_commands.h"
#include "platform/utf8.h"

namespace zyn::lisp {

Interpreter::Impl::Impl(HostServices& s, editor::Editor& e)
    : services(s),
      editor(e),
      symQuote(symbols.intern(L"quote")),
      symLambda(symbols.intern(L"lambda")),
      symError(symbols.intern(L"*error*")),
      symSlash(symbols.intern(L"/")) {
  for (const Builtin& b : builtinRegistry()) {
    Symbol* s = symbols.intern(b.name);
    if (!s->initial.isNil())
      throw std::logic_error("the LISP built-in " + toUtf8(b.name) + " is registered twice");
    s->initial = Value::subr(&b);
  }
  for (const GlobalDefinition& g : globalRegistry()) {
    Symbol* s = symbols.intern(g.name);
    if (!s->initial.isNil())
      throw std::logic_error("the LISP global " + toUtf8(s->name) + " is registered twice");
    s->initial = g.make(*this);
  }
}

Interpreter::Interpreter(HostServices& services, editor::Editor& editor)
    : impl_(std::make_unique<Impl>(services, editor)) {
  resetGlobals();
}

void Interpreter::setBreakRequest(std::atomic<bool>* flag) {
  impl_->breakRequest = flag ? flag : &impl_->noBreak;
}

Interpreter::~Interpreter() {
  // Values of symbols may refer to one another's objects but never to symbols' storage, so the
  // table can go in any order; clear the values first so that no object outlives its owner.
  impl_->propagated.clear();
  impl_->symbols.forEach([](Symbol& s) {
    s.value = Value();
    s.initial = Value();
  });
}

namespace {

bool evalAll(Interpreter::Impl& interp, std::wstring_view source, std::wstring_view sourceName,
             const std::function<void(const EvalOutcome&)>& onEach, bool printValues) {
  Reader reader(interp.symbols, interp.symQuote, source, std::wstring(sourceName));
  for (;;) {
    EvalOutcome outcome;
    try {
      Value form;
      if (!reader.next(form)) return true;
      Value value = eval(interp, form);
      outcome.ok = true;
      outcome.hasValue = !isNoValue(value);
      if (outcome.hasValue && printValues) outcome.printed = prin1Text(value);
    } catch (LispError& error) {
      dispatchError(interp, error);
      outcome.ok = false;
      outcome.error = std::wstring(messages::kErrorPrefix) + error.message;
      outcome.location = error.location;
      outcome.userHandled = error.userHandled;
      onEach(outcome);
      vla::typeSentCommands(interp);
      return false;
    }
    onEach(outcome);
    vla::typeSentCommands(interp);
  }
}

}  // namespace

void Interpreter::resetGlobals() {
  impl_->symbols.forEach([](Symbol& s) { s.value = s.initial; });
  for (const auto& [symbol, value] : impl_->propagated) symbol->value = value;
}

bool Interpreter::evalSource(std::wstring_view source, const std::function<void(const EvalOutcome&)>& onEach,
                             std::wstring_view sourceName, bool printValues) {
  bool ok = true;
  runOnLargeStack([&] {
    PrintDigitsScope digits(impl_->services.printDigits());  // on the thread that evaluates
    ok = evalAll(*impl_, source, sourceName, onEach, printValues);
  });
  return ok;
}

namespace {

// A name a module may register: something the reader would read back as that symbol.
bool isRegistrableName(std::wstring_view name) {
  if (name.empty()) return false;
  for (wchar_t c : name)
    if (c <= L' ' || c == L'(' || c == L')' || c == L'\'' || c == L'"' || c == L';') return false;
  Value number;
  if (parseNumber(name, number)) return false;
  std::wstring upper = upperName(name);
  return upper != L"NIL" && upper != L"T" && upper != L".";
}

bool isExternalOf(const Value& v, LoadedModule& module) {
  return v.type() == Type::Exsubr && v.as<ExternalFunction>()->module == &module;
}

}  // namespace

bool Interpreter::defineExternal(std::wstring_view name, LoadedModule& module, int code) {
  if (!isRegistrableName(name)) return false;
  Symbol* s = impl_->symbols.intern(name);
  auto* fn = new ExternalFunction();
  fn->name = s;
  fn->module = &module;
  fn->code = code;
  s->value = Value::object(fn);
  return true;
}

bool Interpreter::undefineExternal(std::wstring_view name, LoadedModule& module, int code) {
  Symbol* s = impl_->symbols.find(name);
  if (!s || !isExternalOf(s->value, module) || s->value.as<ExternalFunction>()->code != code) return false;
  s->value = s->initial;
  return true;
}

std::function<std::wstring()> Interpreter::commandFunction(const std::wstring& upperName) {
  Value fn = impl_->symbols.intern(L"C:" + upperName)->value;
  if (fn.type() != Type::Usubr && fn.type() != Type::Exsubr) return {};
  Impl* interp = impl_.get();
  return [interp, fn]() -> std::wstring {
    PrintDigitsScope digits(interp->services.printDigits());
    const bool outermost = interp->depth == 0;  // typed as a command, not called from LISP
    std::wstring failure;
    try {
      callFunction(*interp, fn, {});
    } catch (const LispError& e) {
      if (!e.userHandled) failure = std::wstring(messages::kErrorPrefix) + e.message;
    }
    // What the command sent is typed once the command itself has ended; inside a LISP
    // expression, once that expression returns.
    if (outermost && !interp->sentCommands.empty())
      interp->editor.commands().whenIdle([interp] { vla::typeSentCommands(*interp); });
    return failure;
  };
}

void Interpreter::forgetModule(LoadedModule& module) {
  impl_->symbols.forEach([&](Symbol& s) {
    if (isExternalOf(s.value, module)) s.value = s.initial;
  });
}

}  // namespace zyn::lisp
