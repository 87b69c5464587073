// The functions of separate-namespace applications (compiled VLX files) and documents:
// vl-exit-with-error vl-exit-with-value vl-doc-set vl-doc-ref vl-doc-export vl-doc-import
// vl-propagate vl-load-all vl-list-loaded-vlx vl-vlx-loaded-p vl-unload-vlx vl-arx-import
// vl-acad-defun vl-acad-undefun vl-list-exported-functions vl-get-resource vl-load-reactors,
// and those this host cannot carry out: vlisp-compile vl-vbaload vl-vbarun. Programs run here in the one namespace
// of the drawing's document, and no VLX can be loaded, so the namespace functions act on that
// document; those that need a VLX or a tool the host lacks fail and say why.
#include <algorithm>

#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "lisp/symbols.h"

namespace zyn::lisp {

namespace {

// (vl-exit-with-error message): the error that *error* then receives with this message.
Value exitWithErrorOf(Args& args) {
  args.expect(1);
  raise(args.string(0));
}

// (vl-exit-with-value value): the value, which goes back to the caller; there is no other
// namespace to return to.
Value exitWithValueOf(Args& args) {
  args.expect(1);
  return args[0];
}

// (vl-doc-set symbol value) and (vl-doc-ref symbol): the document's variable.
Value docSetOf(Args& args) {
  args.expect(2);
  Symbol* s = args.symbol(0);
  s->value = args[1];
  return args[1];
}

Value docRefOf(Args& args) {
  args.expect(1);
  return args.symbol(0)->value;
}

// (vl-doc-export function): a function of the document is the document's already; nil.
Value docExportOf(Args& args) {
  args.expect(1);
  args.symbol(0);
  return Value();
}

// (vl-doc-import application [function ...]): there is no application to import from.
Value docImportOf(Args& args) {
  args.expect(1, 1000);
  const Value& app = args[0];
  if (app.type() != Type::Str && app.type() != Type::Sym) raiseBadType(messages::kStringp, app);
  raise(L"vl-doc-import: no separate-namespace application " + princText(app) +
        L" is loaded (this host cannot load VLX files)");
}

// (vl-propagate symbol): the drawing is the only document open, and every drawing opened later
// starts with the variable's value as it is now; nil.
Value propagateOf(Args& args) {
  args.expect(1);
  Symbol* s = args.symbol(0);
  auto& propagated = args.interp().propagated;
  auto it = std::find_if(propagated.begin(), propagated.end(), [&](const auto& p) { return p.first == s; });
  if (it != propagated.end()) it->second = s->value;
  else propagated.emplace_back(s, s->value);
  return Value();
}

// (vl-load-all file): loads the file into the document, the only one open; as load returns.
Value loadAllOf(Args& args) {
  args.expect(1);
  args.string(0);
  return callFunction(args.interp(), intern(args.interp(), L"load")->value, args.all());
}

// No VLX is ever loaded here.
Value listLoadedVlxOf(Args& args) {
  args.expect(0);
  return Value();
}

Value vlxLoadedPOf(Args& args) {
  args.expect(1);
  return Value();
}

Value unloadVlxOf(Args& args) {
  args.expect(1);
  raise(L"vl-unload-vlx: no application " + princText(args[0]) + L" is loaded (this host cannot load VLX files)");
}

Value listExportedFunctionsOf(Args& args) {
  args.expect(0, 1);
  if (args.has(0) && !args[0].isNil()) args.string(0);
  return Value();
}

// (vl-arx-import [function | application]): module functions are the document's already; nil.
Value arxImportOf(Args& args) {
  args.expect(0, 1);
  return Value();
}

// (vl-acad-defun function): marks a LISP function as one modules may call; nil.
Value acadDefunOf(Args& args) {
  args.expect(1);
  Symbol* s = args.symbol(0);
  args.interp().services.stores.acadFunctions.insert(s->name);
  return Value();
}

// (vl-acad-undefun function): T when the function had been marked, nil otherwise.
Value acadUndefunOf(Args& args) {
  args.expect(1);
  Symbol* s = args.symbol(0);
  return truth(args.interp().services.stores.acadFunctions.erase(s->name) != 0);
}

Value getResourceOf(Args& args) {
  args.expect(1);
  raise(L"vl-get-resource: resources come from a compiled application (VLX), which this host cannot load: " +
        args.string(0));
}

Value compileOf(Args& args) {
  args.expect(2, 3);
  args.symbol(0);
  raise(L"vlisp-compile: this host has no LISP compiler; load the source file " + args.string(1) + L" instead");
}

// (vl-load-reactors): the reactor functions (vlr-) are not part of this host; nil.
Value loadReactorsOf(Args& args) {
  args.expect(0);
  return Value();
}

Value vbaLoadOf(Args& args) {
  args.expect(1);
  raise(L"vl-vbaload: this host runs no VBA: " + args.string(0));
}

Value vbaRunOf(Args& args) {
  args.expect(1);
  raise(L"vl-vbarun: this host runs no VBA: " + args.string(0));
}

}  // namespace

ZYN_LISP_BUILTIN(L"vl-exit-with-error", exitWithErrorOf);
ZYN_LISP_BUILTIN(L"vl-exit-with-value", exitWithValueOf);
ZYN_LISP_BUILTIN(L"vl-doc-set", docSetOf);
ZYN_LISP_BUILTIN(L"vl-doc-ref", docRefOf);
ZYN_LISP_BUILTIN(L"vl-doc-export", docExportOf);
ZYN_LISP_BUILTIN(L"vl-doc-import", docImportOf);
ZYN_LISP_BUILTIN(L"vl-propagate", propagateOf);
ZYN_LISP_BUILTIN(L"vl-load-all", loadAllOf);
ZYN_LISP_BUILTIN(L"vl-list-loaded-vlx", listLoadedVlxOf);
ZYN_LISP_BUILTIN(L"vl-vlx-loaded-p", vlxLoadedPOf);
ZYN_LISP_BUILTIN(L"vl-unload-vlx", unloadVlxOf);
ZYN_LISP_BUILTIN(L"vl-list-exported-functions", listExportedFunctionsOf);
ZYN_LISP_BUILTIN(L"vl-arx-import", arxImportOf);
ZYN_LISP_BUILTIN(L"vl-acad-defun", acadDefunOf);
ZYN_LISP_BUILTIN(L"vl-acad-undefun", acadUndefunOf);
ZYN_LISP_BUILTIN(L"vl-get-resource", getResourceOf);
ZYN_LISP_BUILTIN(L"vlisp-compile", compileOf);
ZYN_LISP_BUILTIN(L"vl-load-reactors", loadReactorsOf);
ZYN_LISP_BUILTIN(L"vl-vbaload", vbaLoadOf);
ZYN_LISP_BUILTIN(L"vl-vbarun", vbaRunOf);

}  // namespace zyn::lisp
