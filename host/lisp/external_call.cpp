// Calling a module's external function: argument chain, invoke message, result or failure.
#include "lisp/external_call.h"

#include "acutads.h"
#include "api/document_manager.h"
#include "api/host.h"
#include "editor/editor.h"
#include "lisp/interpreter_impl.h"
#include "lisp/resbuf_conversion.h"

namespace zyn::lisp {

ExternalCall* innermostExternalCall = nullptr;

namespace {

// Keeps the call on the interpreter's stack for exactly the time of the message, and releases
// an argument chain the module never fetched.
class CallScope {
 public:
  explicit CallScope(ExternalCall& call) : call_(call) {
    call.outer = innermostExternalCall;
    innermostExternalCall = &call;
  }
  ~CallScope() {
    innermostExternalCall = call_.outer;
    if (!call_.argsFetched && call_.args) acutRelRb(call_.args);
    call_.args = nullptr;
  }

 private:
  ExternalCall& call_;
};

}  // namespace

Value callExternal(Interp& interp, ExternalFunction& fn, const Value* args, size_t count) {
  auto* module = static_cast<LoadedModule*>(fn.module);
  if (module->unloaded || !module->entry) raise(std::wstring(messages::kNoFunction) + fn.name->name);
  Value keep = Value::object(&fn);  // a module may undefine the name during its own call
  ExternalCall call;
  call.code = fn.code;
  call.args = valuesToChain(args, count);
  {
    CallScope scope(call);
    interp.host.send(*module, AcRx::kInvkSubrMsg);
  }
  // The commands the call started with acedCommandC go on once it has returned.
  editor::runCommandCallbacks();
  // And so do the strings it sent to the command line.
  interp.host.documents().runPending();
  if (call.failed) raise(std::move(call.failure));
  return std::move(call.result);
}

}  // namespace zyn::lisp
