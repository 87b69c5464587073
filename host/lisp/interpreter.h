// The AutoLISP interpreter as the rest of the host sees it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zyn {
class Host;
struct LoadedModule;
}

namespace zyn::lisp {

struct EvalOutcome {
  bool ok = false;
  bool hasValue = false;  // false for a function that returned no value (RTVOID)
  std::wstring printed;   // the value as prin1 prints it; empty when values are not printed
  std::wstring error;     // "; error: ..." when !ok
  std::wstring location;  // where in a file a read error is ("FILE:LINE: ..."), when known
  bool userHandled = false;  // a user *error* ran instead of the default message
};

class Interpreter {
 public:
  explicit Interpreter(Host& host);
  ~Interpreter();

  // A new drawing's fresh set of globals (the built-ins stay).
  void resetGlobals();

  // Reads the source and evaluates its expressions in order, reporting each. Stops at the first
  // error (after *error*, if defined, has run) and returns false; true when all went well.
  // sourceName, the file the source comes from as the person named it, locates read errors;
  // empty for typed text. Without printValues no value is formatted (a program's values that
  // nobody reads).
  bool evalSource(std::wstring_view source, const std::function<void(const EvalOutcome&)>& onEach,
                  std::wstring_view sourceName = {}, bool printValues = true);

  // Binds a LISP name of the current drawing to an external function of a module.
  bool defineExternal(std::wstring_view name, LoadedModule& module, int code);
  bool undefineExternal(std::wstring_view name, LoadedModule& module, int code);
  // Unbinds every name of a module that is being unloaded.
  void forgetModule(LoadedModule& module);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zyn::lisp
