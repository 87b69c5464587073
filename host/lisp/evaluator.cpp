// The evaluator: symbol values, calls of built-ins, LISP functions and external functions.
#include "lisp/evaluator.h"

#include <algorithm>
#include <new>
#include <vector>

#include "lisp/external_call.h"
#include "lisp/interpreter_impl.h"
#include "lisp/printer.h"
#include "lisp/stack_guard.h"

namespace zyn::lisp {

namespace {

// Evaluated arguments of one call. Most calls have few, so they live in the frame; only the
// arguments evaluated so far are made, and unmade.
class ArgBuffer {
 public:
  explicit ArgBuffer(size_t capacity)
      : data_(capacity > kInline ? static_cast<Value*>(::operator new(capacity * sizeof(Value))) : inlineData()) {}
  ~ArgBuffer() {
    for (size_t i = size_; i-- > 0;) data_[i].~Value();
    if (data_ != inlineData()) ::operator delete(data_);
  }
  ArgBuffer(const ArgBuffer&) = delete;
  ArgBuffer& operator=(const ArgBuffer&) = delete;
  void push(Value v) {
    new (data_ + size_) Value(std::move(v));
    ++size_;
  }
  Value* data() { return data_; }

 private:
  Value* inlineData() { return reinterpret_cast<Value*>(storage_); }
  static constexpr size_t kInline = 4;
  alignas(Value) unsigned char storage_[kInline * sizeof(Value)];
  Value* data_;
  size_t size_ = 0;
};

[[noreturn, gnu::noinline]] void raiseStackLimit() { raise(std::wstring(messages::kStackLimit)); }

[[gnu::noinline]] void growFrames(Interp& interp) { interp.frames.resize(interp.frames.size() * 2 + 64); }

// Counts the nesting of compound forms; with the stack check it turns runaway recursion into
// AutoLISP's stack-limit error while there is still stack to unwind and report it. It also
// records the call in the frame of its depth, for vl-bt.
class DepthGuard {
 public:
  DepthGuard(Interp& interp, const Value& form) : interp_(interp) {
    int limit = interp.inErrorHandler ? interp.depthLimit + 1000 : interp.depthLimit;
    // The stack is measured every 16 levels: far less than the reserve it keeps free.
    ++interp.depth;
    if (interp.depth > limit || ((interp.depth & 15) == 0 && stackNearlyExhausted(interp.inErrorHandler))) {
      --interp.depth;
      raiseStackLimit();
    }
    const size_t d = size_t(interp.depth);
    if (d >= interp.frames.size()) growFrames(interp);
    CallFrame& frame = interp.frames[d];
    frame.form = &form;
    frame.args = nullptr;
  }
  ~DepthGuard() { --interp_.depth; }

 private:
  Interp& interp_;
};

// Dynamic binding: a call gives its parameters and locals new values in the symbols' own slots
// and puts the old ones back when it ends, however it ends.
class Bindings {
 public:
  void bind(Symbol* s, Value v) {
    Saved& slot = count_ < kInline ? inline_[count_] : more_.emplace_back();
    ++count_;
    slot.symbol = s;
    slot.value = std::move(s->value);
    s->value = std::move(v);
  }
  ~Bindings() {
    for (auto it = more_.rbegin(); it != more_.rend(); ++it) it->symbol->value = std::move(it->value);
    for (size_t i = std::min(count_, kInline); i-- > 0;) inline_[i].symbol->value = std::move(inline_[i].value);
  }

 private:
  struct Saved {
    Symbol* symbol = nullptr;
    Value value;
  };
  static constexpr size_t kInline = 4;
  Saved inline_[kInline];
  std::vector<Saved> more_;
  size_t count_ = 0;
};

// The calls in progress where an error arose, for vl-bt in *error*: kept as text while their
// arguments still exist, by the innermost call the error passes, when *error* will run.
[[gnu::noinline, gnu::cold]] void noteFailedCalls(Interp& interp, LispError& error) {
  error.callsNoted = true;
  interp.failedCalls.clear();
  if (interp.symError->value.isNil() || interp.trappingErrors > 0 || interp.inErrorHandler) return;
  constexpr int kMostKept = 64;
  for (int d = interp.depth; d > 0 && d > interp.depth - kMostKept; --d)
    interp.failedCalls.emplace_back(d, callText(interp.frames[size_t(d)]));
}

[[noreturn, gnu::noinline]] void raiseBadFunction(const Value& fn) {
  raise(std::wstring(messages::kBadFunction) + prin1Text(fn));
}

[[gnu::noinline]] Value callUser(Interp& interp, UserFunction& f, const Value* args, size_t count) {
  if (count < f.params.size()) raiseTooFew();
  if (count > f.params.size()) raiseTooMany();
  Value keep = Value::object(&f);  // the body stays alive even if the function is redefined
  Bindings bindings;
  for (size_t i = 0; i < count; ++i) bindings.bind(f.params[i], args[i]);
  for (Symbol* local : f.locals) bindings.bind(local, Value());
  try {
    const Value& body = f.body;
    if (body.isCons() && cdr(body).isNil()) return eval(interp, car(body));  // the common one-form body
    return evalBody(interp, body);
  } catch (LispError& error) {
    dispatchError(interp, error);  // while this call's locals (a local *error*) are still bound
    throw;
  }
}

// A list that stands for a function: (LAMBDA params body...) or, as defun-q keeps them,
// (params body...).
bool isListFunction(Interp& interp, const Value& fn) {
  if (!fn.isCons()) return false;
  const Value& head = car(fn);
  return (head.type() == Type::Sym && head.asSymbol() == interp.symLambda) || head.isList();
}

[[gnu::noinline]] Value callListFunction(Interp& interp, const Value& fn, const Value* args, size_t count) {
  const Value& head = car(fn);
  Value definition = head.isList() ? fn : cdr(fn);
  if (!definition.isCons()) raiseBadFunction(fn);
  Value made = makeUserFunction(interp, nullptr, definition);
  return callUser(interp, *made.as<UserFunction>(), args, count);
}

[[gnu::noinline]] Value callSpecialWithValues(Interp& interp, const Builtin& b, const Value* args, size_t count) {
  // A special form reached through apply or mapcar takes its arguments as quoted forms.
  ListBuilder forms;
  for (size_t i = 0; i < count; ++i)
    forms.add(cons(Value::symbol(interp.symQuote), cons(args[i], Value())));
  return b.special(interp, forms.take());
}

[[noreturn, gnu::noinline]] void raiseNoFunction(const Symbol* s) {
  raise(std::wstring(messages::kNoFunction) + s->name);
}

// The same, from the call of the undefined name itself, which the backtrace then shows.
[[noreturn, gnu::noinline, gnu::cold]] void raiseNoFunctionCalled(Interp& interp, const Symbol* s) {
  try {
    raiseNoFunction(s);
  } catch (LispError& error) {
    noteFailedCalls(interp, error);
    throw;
  }
}

[[gnu::noinline]] Value callUnbound(Interp& interp, const UnboundFunctionHook& hook, const Symbol& name,
                                    const Value& argForms) {
  std::vector<Value> args;
  for (const Value* a = &argForms; a->isCons(); a = &cdr(*a)) args.push_back(eval(interp, car(*a)));
  return hook.call(interp, name, args.data(), args.size());
}

// Kept out of line so that the frames of deep recursion stay small: each LISP call level
// stacks an evalCall and a callUser frame, so their size sets how deep LISP can recurse.
[[gnu::noinline]] Value evalCall(Interp& interp, const Value& form) {
  pollBreak(interp);
  DepthGuard depth(interp, form);
  const Value& head = car(form);
  Value fn;
  if (head.type() == Type::Sym) {
    fn = head.asSymbol()->value;
    if (fn.isNil()) {
      const UnboundFunctionHook* hook = interp.unboundFunctionHook;
      if (!hook || !hook->accepts(*head.asSymbol())) raiseNoFunctionCalled(interp, head.asSymbol());
      return callUnbound(interp, *hook, *head.asSymbol(), cdr(form));
    }
  } else if (head.isCons()) {
    fn = eval(interp, head);
  } else {
    raiseBadFunction(head);
  }

  if (fn.type() == Type::Subr && fn.asBuiltin()->special) {
    try {
      return fn.asBuiltin()->special(interp, cdr(form));
    } catch (LispError& error) {
      if (!error.callsNoted) noteFailedCalls(interp, error);
      throw;
    }
  }
  bool callable = fn.type() == Type::Subr || fn.type() == Type::Usubr || fn.type() == Type::Exsubr ||
                  isListFunction(interp, fn);
  if (!callable) raiseBadFunction(fn);

  size_t count = 0;
  for (const Value* a = &cdr(form); a->isCons(); a = &cdr(*a)) ++count;
  ArgBuffer buffer(count);
  for (const Value* a = &cdr(form); a->isCons(); a = &cdr(*a)) buffer.push(eval(interp, car(*a)));
  Value* args = buffer.data();
  CallFrame& frame = interp.frames[size_t(interp.depth)];
  frame.args = args;
  frame.count = count;
  try {
    switch (fn.type()) {
      case Type::Subr: {
        Args view(interp, args, count);
        return fn.asBuiltin()->fn(view);
      }
      case Type::Usubr:
        return callUser(interp, *fn.as<UserFunction>(), args, count);
      case Type::Exsubr:
        return callExternal(interp, *fn.as<ExternalFunction>(), args, count);
      default:
        return apply(interp, fn, args, count);
    }
  } catch (LispError& error) {
    if (!error.callsNoted) noteFailedCalls(interp, error);
    throw;
  }
}

}  // namespace

Value eval(Interp& interp, const Value& form) {
  switch (form.type()) {
    case Type::Sym:
      return form.asSymbol()->value;
    case Type::List:
      return evalCall(interp, form);
    default:
      return form;
  }
}

Value evalBody(Interp& interp, const Value& forms) {
  Value result;
  for (const Value* f = &forms; f->isCons(); f = &cdr(*f)) result = eval(interp, car(*f));
  return result;
}

Value apply(Interp& interp, const Value& fn, const Value* args, size_t count) {
  switch (fn.type()) {
    case Type::Subr: {
      const Builtin& b = *fn.asBuiltin();
      if (b.special) return callSpecialWithValues(interp, b, args, count);
      Args view(interp, args, count);
      return b.fn(view);
    }
    case Type::Usubr:
      return callUser(interp, *fn.as<UserFunction>(), args, count);
    case Type::Exsubr:
      return callExternal(interp, *fn.as<ExternalFunction>(), args, count);
    case Type::Sym: {
      Value target = fn.asSymbol()->value;
      if (target.isNil()) {
        const UnboundFunctionHook* hook = interp.unboundFunctionHook;
        if (!hook || !hook->accepts(*fn.asSymbol())) raiseNoFunction(fn.asSymbol());
        return hook->call(interp, *fn.asSymbol(), args, count);
      }
      if (target.type() == Type::Sym) raiseBadFunction(target);  // no chains of names
      return apply(interp, target, args, count);
    }
    case Type::List:
      if (isListFunction(interp, fn)) return callListFunction(interp, fn, args, count);
      raiseBadFunction(fn);
    default:
      raiseBadFunction(fn);
  }
}

void raiseBreak(Interp& interp) {
  interp.breakRequest->store(false, std::memory_order_relaxed);
  raise(std::wstring(messages::kCancelled));
}

Value makeUserFunction(Interp& interp, Symbol* name, const Value& paramsAndBody) {
  if (!paramsAndBody.isCons()) raiseTooFew();
  const Value& params = car(paramsAndBody);
  if (!params.isList()) raiseBadType(messages::kListp, params);
  auto* f = new UserFunction();
  Value made = Value::object(f);
  f->name = name;
  bool locals = false;
  for (const Value* p = &params; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (item.type() != Type::Sym) raiseBadType(messages::kSymbolp, item);
    Symbol* s = item.asSymbol();
    if (s == interp.symSlash && !locals) {
      locals = true;
      continue;
    }
    // A local that is also a parameter keeps the argument: the call binds it once, as a parameter.
    if (locals && std::find(f->params.begin(), f->params.end(), s) != f->params.end()) continue;
    (locals ? f->locals : f->params).push_back(s);
  }
  f->body = cdr(paramsAndBody);
  return made;
}

namespace {

// The calls an error unwound: those noted where it arose that lie deeper than the handler (none
// for an error that arose outside any call, such as a call of an undefined function at the top).
void keepUnwoundCalls(Interp& interp, const LispError& error) {
  interp.unwoundCalls.clear();
  interp.errorBreakDepth = interp.depth;
  if (error.callsNoted)
    for (const auto& [depth, text] : interp.failedCalls)
      if (depth > interp.depth) interp.unwoundCalls.push_back(text);
  interp.failedCalls.clear();
}

}  // namespace

void dispatchError(Interp& interp, LispError& error) {
  if (error.dispatched) return;
  error.dispatched = true;
  if (interp.inErrorHandler) return;  // an error inside *error* does not call it again
  if (interp.trappingErrors > 0) return;  // vl-catch-all-apply takes it instead
  Value handler = interp.symError->value;
  if (handler.isNil()) return;
  interp.inErrorHandler = true;
  keepUnwoundCalls(interp, error);
  try {
    Value message = makeString(error.message);
    apply(interp, handler, &message, 1);
    error.userHandled = true;
  } catch (LispError& inner) {
    // The handler failed: report its own error, which nothing handled.
    error.message = inner.message;
    error.location = inner.location;
    error.userHandled = false;
  }
  interp.inErrorHandler = false;
  interp.unwoundCalls.clear();
}

std::wstring callText(const CallFrame& frame) {
  const Value& form = *frame.form;
  if (!frame.args || !form.isCons()) return prin1Text(form);
  std::wstring text = L"(" + prin1Text(car(form));
  for (size_t i = 0; i < frame.count; ++i) text += L" " + prin1Text(frame.args[i]);
  return text + L")";
}

// --- the value-level services of builtin.h ------------------------------------------------

Value callFunction(Interp& interp, const Value& fn, std::span<const Value> args) {
  return apply(interp, fn, args.data(), args.size());
}

Value evaluate(Interp& interp, const Value& form) { return eval(interp, form); }

Symbol* intern(Interp& interp, std::wstring_view name) { return interp.symbols.intern(name); }

}  // namespace zyn::lisp
