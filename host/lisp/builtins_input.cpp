// Interactive built-ins over text answers: initget getstring getkword getint getreal.
#include "adsdef.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

// AutoLISP's getstring keeps at most this many characters of an answer.
constexpr size_t kStringLimit = 132;

[[noreturn]] void raiseCancelled() { raise(L"Function cancelled"); }

const std::wstring& promptArg(const Args& args, size_t i) {
  static const std::wstring none;
  if (!args.has(i) || args[i].isNil()) return none;
  return args.string(i);
}

// (initget [bits] [keywords]), either may be left out.
Value initgetOf(Args& args) {
  args.expect(0, 2);
  int bits = 0;
  std::wstring keywords;
  size_t i = 0;
  if (args.has(i) && args[i].type() == Type::Int) bits = args.integer(i++);
  if (args.has(i) && !args[i].isNil()) keywords = args.string(i++);
  else if (args.has(i)) ++i;
  if (args.size() > i) raiseBadType(messages::kStringp, args[i]);
  args.interp().services.initGet(bits, keywords);
  return Value();
}

// (getstring [cr] [msg]): a string as the first argument is the message.
Value getstringOf(Args& args) {
  args.expect(0, 2);
  bool spaces = false;
  size_t msg = 0;
  if (args.has(0) && args[0].type() != Type::Str) {
    spaces = !args[0].isNil();
    msg = 1;
  } else if (args.size() > 1) {
    raiseBadType(messages::kStringp, args[1]);
  }
  std::wstring text;
  if (args.interp().services.getString(spaces, promptArg(args, msg), text) != RTNORM) raiseCancelled();
  if (text.size() > kStringLimit) text.resize(kStringLimit);
  return makeString(std::move(text));
}

Value getkwordOf(Args& args) {
  args.expect(0, 1);
  std::wstring keyword;
  int rc = args.interp().services.getKword(promptArg(args, 0), keyword);
  if (rc == RTCAN) raiseCancelled();
  if (rc == RTNONE) return Value();
  return makeString(std::move(keyword));
}

// getint and getreal: (fn [prompt]) the number given, the keyword typed, or nil for no input;
// a cancel ends the evaluation.
template <typename Number>
Value numberInput(Args& args, int (HostServices::*ask)(std::wstring_view, Number&, std::wstring&),
                  Value (*answer)(Number)) {
  args.expect(0, 1);
  Number value = 0;
  std::wstring keyword;
  int rc = (args.interp().services.*ask)(promptArg(args, 0), value, keyword);
  if (rc == RTCAN) raiseCancelled();
  if (rc == RTNONE) return Value();
  if (rc == RTKWORD) return makeString(std::move(keyword));
  return answer(value);
}

Value getintOf(Args& args) {
  return numberInput<int>(args, &HostServices::getInt, [](int v) { return Value::integer(v); });
}

Value getrealOf(Args& args) { return numberInput<double>(args, &HostServices::getReal, Value::real); }

}  // namespace

ZYN_LISP_BUILTIN(L"initget", initgetOf);
ZYN_LISP_BUILTIN(L"getstring", getstringOf);
ZYN_LISP_BUILTIN(L"getkword", getkwordOf);
ZYN_LISP_BUILTIN(L"getint", getintOf);
ZYN_LISP_BUILTIN(L"getreal", getrealOf);

}  // namespace zyn::lisp
