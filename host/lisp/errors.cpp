// Raising LISP errors with AutoLISP's texts.
#include "lisp/errors.h"

#include "lisp/builtin.h"

namespace zyn::lisp {

void raise(std::wstring message) { throw LispError{std::move(message)}; }

void raiseBadType(std::wstring_view predicate, const Value& value) {
  raise(L"bad argument type: " + std::wstring(predicate) + L" " + prin1Text(value));
}

void raiseBadValue(std::wstring_view what, const Value& value) {
  raise(L"bad argument value: " + std::wstring(what) + L" " + prin1Text(value));
}

void raiseTooFew() { raise(std::wstring(messages::kTooFew)); }

void raiseTooMany() { raise(std::wstring(messages::kTooMany)); }

}  // namespace zyn::lisp
