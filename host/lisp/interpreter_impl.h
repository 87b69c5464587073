// The interpreter's state: its symbols, the symbols it knows by heart, nesting limits, and the
// external calls in progress.
#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lisp/errors.h"
#include "lisp/host_services.h"
#include "lisp/interpreter.h"
#include "lisp/symbols.h"

namespace zyn::lisp {

// One call in progress, as a backtrace shows it: its form and, once they are evaluated, its
// arguments. Both live as long as the call, and are read only while it is in progress.
struct CallFrame {
  const Value* form = nullptr;
  const Value* args = nullptr;
  size_t count = 0;
};

struct Interpreter::Impl {
  Impl(HostServices& s, editor::Editor& e);

  HostServices& services;
  editor::Editor& editor;  // the editor of the drawing the interpreter works in
  SymbolTable symbols;

  Symbol* symQuote;
  Symbol* symLambda;
  Symbol* symError;  // *ERROR*
  Symbol* symSlash;  // separates parameters from locals in defun

  // Nesting of compound forms being evaluated; with the stack check it stops runaway recursion
  // long before the machine stack ends.
  int depth = 0;
  int depthLimit = 100000;
  // The calls in progress by depth (entry 0 unused; entries past the depth are stale).
  std::vector<CallFrame> frames;
  // The calls in progress where the latest error that *error* will see arose, as a backtrace
  // prints them, by depth; kept before they unwind.
  std::vector<std::pair<int, std::wstring>> failedCalls;
  // While *error* runs: the calls the error unwound, innermost first, and the depth the handler
  // was called at.
  std::vector<std::wstring> unwoundCalls;
  int errorBreakDepth = 0;
  bool inErrorHandler = false;
  // A break (Ctrl-C) asked for: the flag the host hands over, or the interpreter's own that
  // nothing sets. The evaluator polls it on every call and loop pass, and clears it as it breaks.
  std::atomic<bool> noBreak{false};
  std::atomic<bool>* breakRequest = &noBreak;
  // Calls of vl-catch-all-apply in progress: an error inside them is trapped, *error* not run.
  int trappingErrors = 0;

  // The innermost call of a module's external function in progress, or null. Calls run one at
  // a time (a nested one inside the call that invoked LISP), so one pointer is the whole stack.
  struct ExternalCall* innermostCall = nullptr;
  // The rest of the keyboard line that read-char is taking apart, character by character.
  std::wstring keyboardRest;
  bool keyboardRestValid = false;
  // An error in a dialog's action expression, raised again where the outermost start_dialog
  // returns to LISP, since the dialog's own loop must finish first.
  std::optional<LispError> pendingActionError;
  // Where dictnext goes on in each dictionary (by object id): the index of the next entry.
  std::map<uint64_t, size_t> dictionaryCursor;
  // The values of DBMOD that acad-push-dbmod kept, the latest last.
  std::vector<int> dbmodStack;
  // The variables vl-propagate gave to every document: each new drawing starts with them.
  std::vector<std::pair<Symbol*, Value>> propagated;
  // The set that sssetfirst made the pickfirst set, or nil.
  Value pickfirstSet;
  // Calls of a function symbol with no value that a family of built-ins answers for itself
  // (the generated vla- property and method forms), or null.
  struct UnboundFunctionHook* unboundFunctionHook = nullptr;
  // The ActiveX object of each entity, table record and collection made so far, so that the same
  // thing always gives the same (eq) object; keyed by the entity's name or the collection's kind.
  std::map<uint64_t, Value> activeXObjects;
  // The reactors that vlr- constructors made, in the order made.
  std::vector<Value> reactors;
  // Text the document's SendCommand queued, typed once the top-level expression returns.
  std::vector<std::wstring> sentCommands;
  bool typingSentCommands = false;  // what is queued while a text is typed waits for its end
};

// A family of built-ins that takes calls of some unbound function names: accepts says which,
// call runs one with its evaluated arguments.
struct UnboundFunctionHook {
  bool (*accepts)(const Symbol& name) = nullptr;
  Value (*call)(Interpreter::Impl& interp, const Symbol& name, const Value* args, size_t count) = nullptr;
};

// Fails with "Function cancelled" (clearing the request) when a break has been asked for.
[[noreturn, gnu::noinline]] void raiseBreak(Interpreter::Impl& interp);
inline void pollBreak(Interpreter::Impl& interp) {
  if (interp.breakRequest->load(std::memory_order_relaxed)) raiseBreak(interp);
}

}  // namespace zyn::lisp
