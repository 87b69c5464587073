// Error trapping: vl-catch-all-apply and the error object it returns, with
// vl-catch-all-error-p and vl-catch-all-error-message.
#include <string>
#include <vector>

#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

// What vl-catch-all-apply returns for a trapped error: the message *error* would have seen.
struct CaughtError : OpaqueObject {
  explicit CaughtError(std::wstring m) : message(std::move(m)) {}
  std::wstring printed() const override { return L"#<%catch-all-apply-error%>"; }
  const wchar_t* typeName() const override { return L"VL-CATCH-ALL-APPLY-ERROR"; }
  std::wstring message;
};

const CaughtError* caughtError(const Value& v) {
  if (v.type() != Type::Opaque) return nullptr;
  return dynamic_cast<const CaughtError*>(v.as<OpaqueObject>());
}

// While it lives, errors are trapped: the evaluator does not hand them to *error*.
class TrappingErrors {
 public:
  explicit TrappingErrors(Interp& interp) : interp_(interp) { ++interp_.trappingErrors; }
  ~TrappingErrors() { --interp_.trappingErrors; }
  TrappingErrors(const TrappingErrors&) = delete;
  TrappingErrors& operator=(const TrappingErrors&) = delete;

 private:
  Interp& interp_;
};

// (vl-catch-all-apply function list): the function's value, or an error object if the call
// failed. Nothing is printed and *error* is not called.
Value vlCatchAllApplyOf(Args& args) {
  args.expect(2);
  const Value& list = args.list(1);
  if (listLength(list) < 0) raiseBadType(messages::kListp, list);
  std::vector<Value> values;
  for (const Value* p = &list; p->isCons(); p = &cdr(*p)) values.push_back(car(*p));
  Value fn = args[0];
  try {
    TrappingErrors trapping(args.interp());
    return callFunction(args.interp(), fn, values);
  } catch (LispError& error) {
    return Value::object(new CaughtError(std::move(error.message)));
  }
}

Value vlCatchAllErrorPOf(Args& args) {
  args.expect(1);
  return truth(caughtError(args[0]) != nullptr);
}

// The message of a trapped error, without the "; error: " the default handler prints.
Value vlCatchAllErrorMessageOf(Args& args) {
  args.expect(1);
  const CaughtError* error = caughtError(args[0]);
  if (!error) raiseBadType(L"VL-CATCH-ALL-APPLY-ERROR", args[0]);
  return makeString(error->message);
}

}  // namespace

ZYN_LISP_BUILTIN(L"vl-catch-all-apply", vlCatchAllApplyOf);
ZYN_LISP_BUILTIN(L"vl-catch-all-error-p", vlCatchAllErrorPOf);
ZYN_LISP_BUILTIN(L"vl-catch-all-error-message", vlCatchAllErrorMessageOf);

}  // namespace zyn::lisp
