// The special forms: quote setq defun lambda function if cond while repeat foreach progn and or.
#include "lisp/evaluator.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

// The argument forms of a special form, counted and checked against what it takes.
size_t countForms(const Value& forms) {
  size_t n = 0;
  for (const Value* f = &forms; f->isCons(); f = &cdr(*f)) ++n;
  return n;
}

void expectForms(const Value& forms, size_t min, size_t max) {
  size_t n = countForms(forms);
  if (n < min) raiseTooFew();
  if (n > max) raiseTooMany();
}

const Value& nth(const Value& forms, size_t i) {
  const Value* f = &forms;
  while (i-- > 0) f = &cdr(*f);
  return car(*f);
}

constexpr size_t kMany = static_cast<size_t>(-1);

Value quoteForm(Interp&, const Value& forms) {
  expectForms(forms, 1, 1);
  return car(forms);
}

Value setqForm(Interp& interp, const Value& forms) {
  if (forms.isNil()) raiseTooFew();
  Value result;
  for (const Value* f = &forms; f->isCons(); f = &cdr(cdr(*f))) {
    const Value& target = car(*f);
    if (target.type() != Type::Sym || target.asSymbol() == symbolT()) raiseBadType(messages::kSymbolp, target);
    if (!cdr(*f).isCons()) raiseTooFew();
    result = eval(interp, car(cdr(*f)));
    target.asSymbol()->value = result;
  }
  return result;
}

Value defunForm(Interp& interp, const Value& forms) {
  expectForms(forms, 2, kMany);
  const Value& name = car(forms);
  if (name.type() != Type::Sym || name.asSymbol() == symbolT()) raiseBadType(messages::kSymbolp, name);
  Symbol* s = name.asSymbol();
  s->value = makeUserFunction(interp, s, cdr(forms));
  return name;
}

Value lambdaForm(Interp& interp, const Value& forms) {
  expectForms(forms, 1, kMany);
  return makeUserFunction(interp, nullptr, forms);
}

// (function (lambda ...)) makes the function; (function name) gives the name, as quote would.
Value functionForm(Interp& interp, const Value& forms) {
  expectForms(forms, 1, 1);
  const Value& x = car(forms);
  if (x.isCons() && car(x).type() == Type::Sym && car(x).asSymbol() == interp.symLambda)
    return makeUserFunction(interp, nullptr, cdr(x));
  return x;
}

Value ifForm(Interp& interp, const Value& forms) {
  expectForms(forms, 2, 3);
  if (!eval(interp, car(forms)).isNil()) return eval(interp, nth(forms, 1));
  const Value& rest = cdr(cdr(forms));
  return rest.isCons() ? eval(interp, car(rest)) : Value();
}

Value condForm(Interp& interp, const Value& forms) {
  for (const Value* c = &forms; c->isCons(); c = &cdr(*c)) {
    const Value& clause = car(*c);
    if (!clause.isCons()) raiseBadType(messages::kConsp, clause);
    Value test = eval(interp, car(clause));
    if (test.isNil()) continue;
    // A clause of a test alone gives the test's value.
    return cdr(clause).isCons() ? evalBody(interp, cdr(clause)) : test;
  }
  return Value();
}

Value whileForm(Interp& interp, const Value& forms) {
  expectForms(forms, 1, kMany);
  Value result;
  // Polled on every pass: (while t) evaluates no call that would poll it.
  for (pollBreak(interp); !eval(interp, car(forms)).isNil(); pollBreak(interp)) result = evalBody(interp, cdr(forms));
  return result;
}

Value repeatForm(Interp& interp, const Value& forms) {
  expectForms(forms, 1, kMany);
  Value times = eval(interp, car(forms));
  if (times.type() != Type::Int) raiseBadType(messages::kFixnump, times);
  Value result;
  for (int32_t i = 0; i < times.asInt(); ++i) {
    pollBreak(interp);
    result = evalBody(interp, cdr(forms));
  }
  return result;
}

// The loop variable is bound for the loop and gets its old value back afterwards.
class LoopBinding {
 public:
  explicit LoopBinding(Symbol* s) : symbol_(s), saved_(std::move(s->value)) {}
  ~LoopBinding() { symbol_->value = std::move(saved_); }

 private:
  Symbol* symbol_;
  Value saved_;
};

Value foreachForm(Interp& interp, const Value& forms) {
  expectForms(forms, 2, kMany);
  const Value& name = car(forms);
  if (name.type() != Type::Sym || name.asSymbol() == symbolT()) raiseBadType(messages::kSymbolp, name);
  Value list = eval(interp, nth(forms, 1));
  if (!list.isList()) raiseBadType(messages::kListp, list);
  const Value& body = cdr(cdr(forms));
  LoopBinding binding(name.asSymbol());
  Value result;
  for (const Value* item = &list; item->isCons(); item = &cdr(*item)) {
    name.asSymbol()->value = car(*item);
    result = evalBody(interp, body);
  }
  return result;
}

Value prognForm(Interp& interp, const Value& forms) { return evalBody(interp, forms); }

Value andForm(Interp& interp, const Value& forms) {
  for (const Value* f = &forms; f->isCons(); f = &cdr(*f))
    if (eval(interp, car(*f)).isNil()) return Value();
  return t();
}

Value orForm(Interp& interp, const Value& forms) {
  for (const Value* f = &forms; f->isCons(); f = &cdr(*f))
    if (!eval(interp, car(*f)).isNil()) return t();
  return Value();
}

}  // namespace

ZYN_LISP_BUILTIN(L"quote", quoteForm);
ZYN_LISP_BUILTIN(L"setq", setqForm);
ZYN_LISP_BUILTIN(L"defun", defunForm);
ZYN_LISP_BUILTIN(L"lambda", lambdaForm);
ZYN_LISP_BUILTIN(L"function", functionForm);
ZYN_LISP_BUILTIN(L"if", ifForm);
ZYN_LISP_BUILTIN(L"cond", condForm);
ZYN_LISP_BUILTIN(L"while", whileForm);
ZYN_LISP_BUILTIN(L"repeat", repeatForm);
ZYN_LISP_BUILTIN(L"foreach", foreachForm);
ZYN_LISP_BUILTIN(L"progn", prognForm);
ZYN_LISP_BUILTIN(L"and", andForm);
ZYN_LISP_BUILTIN(L"or", orForm);

}  // namespace zyn::lisp
