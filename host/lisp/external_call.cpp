// Calling a module's external function: argument chain, invoke message, result or failure.
#include "lisp/external_call.h"

#include "acutads.h"
#include "editor/editor.h"
#include "lisp/interpreter_impl.h"
#include "lisp/resbuf_conversion.h"

namespace zyn::lisp {

namespace {

// Keeps the call on the interpreter's stack for exactly the time of the message, and releases
// an argument chain the module never fetched.
class CallScope {
 public:
  CallScope(Interp& interp, ExternalCall& call) : interp_(interp), call_(call) {
    call.outer = interp.innermostCall;
    interp.innermostCall = &call;
  }
  ~CallScope() {
    interp_.innermostCall = call_.outer;
    if (!call_.argsFetched && call_.args) acutRelRb(call_.args);
    call_.args = nullptr;
  }

 private:
  Interp& interp_;
  ExternalCall& call_;
};

}  // namespace

ExternalCall* currentExternalCall(Interp& interp) { return interp.innermostCall; }

Value callExternal(Interp& interp, ExternalFunction& fn, const Value* args, size_t count) {
  auto* module = static_cast<LoadedModule*>(fn.module);
  if (module->unloaded || !module->entry) raise(std::wstring(messages::kNoFunction) + fn.name->name);
  Value keep = Value::object(&fn);  // a module may undefine the name during its own call
  ExternalCall call;
  call.code = fn.code;
  call.args = valuesToChain(args, count);
  {
    CallScope scope(interp, call);
    interp.services.invokeExternal(*module);
  }
  // The commands the call started with acedCommandC go on once it has returned.
  interp.editor.commands().runCallbacks();
  // And so do the strings it sent to the command line.
  interp.services.runSentInput();
  if (call.failed) raise(std::move(call.failure));
  return std::move(call.result);
}

}  // namespace zyn::lisp
