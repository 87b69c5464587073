// The AutoLISP interpreter as the rest of the host sees it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zyn {
struct LoadedModule;
}
namespace zyn::editor {
class Editor;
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

class HostServices;

class Interpreter {
 public:
  // The interpreter of one host: what it asks of the host goes to services, its editor
  // functions to the editor.
  Interpreter(HostServices& services, editor::Editor& editor);
  ~Interpreter();

  // The flag a break (Ctrl-C) sets, which the evaluation in progress polls: when it is set the
  // evaluation clears it and fails with "Function cancelled", through *error*. The flag must
  // outlive the interpreter; null stops the polling of any flag.
  void setBreakRequest(std::atomic<bool>* flag);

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

  // A LISP function named C:NAME is the command NAME, as in the host: it is called with no
  // arguments when the command starts. Empty when C:NAME is no function; running it gives the
  // message of an error that no *error* of the program handled ("" when none).
  std::function<std::wstring()> commandFunction(const std::wstring& upperName);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zyn::lisp
