// How a built-in LISP function is written and registered, from any file of the host.
//
//   #include "lisp/builtin.h"
//   namespace zyn::lisp {
//   namespace {
//   Value strlenOf(Args& args) { ... return Value::integer(n); }
//   }
//   ZYN_LISP_BUILTIN(L"strlen", strlenOf);
//   }
//
// A built-in receives its arguments already evaluated. The readers below check a type and
// raise AutoLISP's "bad argument type" error for a wrong one; a function fails by calling
// raise(...) (lisp/errors.h) with the message *error* will see. Every registered name is in
// each interpreter from the start and again in every new drawing. Registering a name twice is
// a programming error and stops the interpreter's construction with a message naming it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lisp/errors.h"
#include "lisp/interpreter.h"
#include "lisp/symbols.h"
#include "lisp/value.h"

namespace zyn::lisp {

using Interp = Interpreter::Impl;
class Args;

using BuiltinFn = Value (*)(Args& args);
// A special form receives its argument forms unevaluated.
using SpecialFn = Value (*)(Interp& interp, const Value& forms);

struct Builtin {
  std::wstring name;  // upper case, as it prints
  BuiltinFn fn = nullptr;
  SpecialFn special = nullptr;
};

class Args {
 public:
  Args(Interp& interp, const Value* data, size_t count) : interp_(interp), data_(data), count_(count) {}

  size_t size() const { return count_; }
  bool has(size_t i) const { return i < count_; }
  // nil past the end, as an omitted optional argument reads.
  const Value& operator[](size_t i) const;
  std::span<const Value> all() const { return {data_, count_}; }

  // "too few arguments" / "too many arguments" unless min <= size() <= max.
  void expect(size_t min, size_t max) const;
  void expect(size_t exactly) const { expect(exactly, exactly); }

  // Typed readers: each raises AutoLISP's "bad argument type" for a wrong argument.
  int32_t integer(size_t i) const;          // fixnump:
  double number(size_t i) const;            // numberp: (an integer reads as its real value)
  const std::wstring& string(size_t i) const;  // stringp
  Symbol* symbol(size_t i) const;           // symbolp
  const Value& list(size_t i) const;        // listp: nil or a list
  const Value& consCell(size_t i) const;    // consp: a non-empty list
  const Value& ename(size_t i) const;       // lentityp
  const Value& pickset(size_t i) const;     // lselsetp
  File& file(size_t i) const;               // streamp: an open file

  Interp& interp() const { return interp_; }

 private:
  Interp& interp_;
  const Value* data_;
  size_t count_;
};

// Calls a function value (built-in, defun, lambda, external, or a symbol naming one).
Value callFunction(Interp& interp, const Value& fn, std::span<const Value> args);
// Evaluates one form.
Value evaluate(Interp& interp, const Value& form);
Symbol* intern(Interp& interp, std::wstring_view name);

// Text of a value as princ and prin1 print it.
std::wstring princText(const Value& v);
std::wstring prin1Text(const Value& v);
// Writes on the host's command line ("\n" begins a new line).
void writeCommandLine(Interp& interp, std::wstring_view text);

// The element count of a proper list, or -1 for an improper one.
long listLength(const Value& list);
// Argument i as a proper list (nil included); "bad argument type: listp" otherwise.
const Value& properList(const Args& args, size_t i);
// The elements of a proper list, in order.
std::vector<Value> listItems(const Value& list);

class BuiltinRegistrar {
 public:
  BuiltinRegistrar(const wchar_t* name, BuiltinFn fn);
  BuiltinRegistrar(const wchar_t* name, SpecialFn special);
};

// A global that every fresh drawing starts with (a constant such as PI): the function makes
// its value when an interpreter is built.
class GlobalRegistrar {
 public:
  GlobalRegistrar(const wchar_t* name, Value (*make)(Interp& interp));
};

}  // namespace zyn::lisp

#define ZYN_LISP_CONCAT_(a, b) a##b
#define ZYN_LISP_CONCAT(a, b) ZYN_LISP_CONCAT_(a, b)
#define ZYN_LISP_BUILTIN(name, fn) \
  static const ::zyn::lisp::BuiltinRegistrar ZYN_LISP_CONCAT(zynLispBuiltin_, __LINE__){name, fn}
#define ZYN_LISP_GLOBAL(name, make) \
  static const ::zyn::lisp::GlobalRegistrar ZYN_LISP_CONCAT(zynLispGlobal_, __LINE__){name, make}
