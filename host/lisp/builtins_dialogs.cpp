// Dialog built-ins: load_dialog unload_dialog new_dialog start_dialog done_dialog term_dialog
// action_tile set_tile get_tile mode_tile client_data_tile start_list add_list end_list
// start_image fill_image vector_image slide_image end_image dimx_tile dimy_tile.
#include <optional>

#include "editor/dialog_state.h"
#include "lisp/interpreter_impl.h"
#include "lisp/builtin.h"
#include "lisp/reader.h"

namespace zyn::lisp {

namespace {

using dialogs::Dialog;
using dialogs::TileState;

// The variables an action expression sees, bound for its evaluation.
class ActionBindings {
 public:
  ActionBindings(Interp& interp, const dialogs::ActionEvent& e, const std::wstring& data) {
    bind(interp, L"$key", makeString(e.key));
    bind(interp, L"$value", makeString(e.value));
    bind(interp, L"$reason", Value::integer(e.reason));
    bind(interp, L"$data", makeString(data));
    bind(interp, L"$x", Value::integer(e.x));
    bind(interp, L"$y", Value::integer(e.y));
  }
  ~ActionBindings() {
    for (auto& [symbol, old] : saved_) symbol->value = std::move(old);
  }

 private:
  void bind(Interp& interp, const wchar_t* name, Value v) {
    Symbol* s = intern(interp, name);
    saved_.emplace_back(s, s->value);
    s->value = std::move(v);
  }
  std::vector<std::pair<Symbol*, Value>> saved_;
};

dialogs::Action lispAction(Interp& interp, Dialog* dialog, std::wstring source) {
  return [&interp, dialog, source](const dialogs::ActionEvent& e) {
    if (interp.pendingActionError) return;
    TileState* tile = dialog->tile(e.key);
    ActionBindings bindings(interp, e, tile ? tile->lispClientData : std::wstring());
    try {
      Reader reader(interp.symbols, interp.symQuote, source);
      Value form;
      while (reader.next(form)) evaluate(interp, form);
    } catch (LispError& error) {
      // An error in an action expression ends every dialog.
      interp.pendingActionError = std::move(error);
      interp.services.terminateDialogs();
    }
  };
}

Dialog& current(const Args& args) {
  Dialog* d = args.interp().services.currentDialog();
  if (!d) raise(L"no dialog is open (new_dialog first)");
  return *d;
}

TileState* tileOf(const Args& args, size_t i) {
  return current(args).tile(args.string(i));
}

Value loadDialogOf(Args& args) {
  args.expect(1);
  return Value::integer(args.interp().services.loadDialogFile(args.string(0)));
}

Value unloadDialogOf(Args& args) {
  args.expect(1);
  args.interp().services.unloadDialogFile(args.integer(0));
  return Value();
}

// (new_dialog name id [action [screen-point]]): T when the dialog was opened.
Value newDialogOf(Args& args) {
  args.expect(2, 4);
  const std::wstring& name = args.string(0);
  int id = args.integer(1);
  std::wstring action = args.has(2) && !args[2].isNil() ? args.string(2) : std::wstring();
  Dialog* d = args.interp().services.newDialog(name, id, nullptr);
  if (!d) return Value();
  if (!action.empty()) d->defaultAction = lispAction(args.interp(), d, action);
  return Value::symbol(intern(args.interp(), L"T"));
}

Value startDialogOf(Args& args) {
  args.expect(0);
  Dialog& d = current(args);
  if (d.started) raise(L"start_dialog: the dialog is already running");
  bool outermost = !args.interp().pendingActionError;
  int status = args.interp().services.startDialog(d);
  if (outermost && args.interp().pendingActionError) {
    LispError error = std::move(*args.interp().pendingActionError);
    args.interp().pendingActionError.reset();
    throw error;
  }
  return Value::integer(status);
}

// (done_dialog [status]): without a status 1, or 0 from the cancel tile's action. The result
// is the dialog's position on the screen, which the headless host keeps at its origin.
Value doneDialogOf(Args& args) {
  args.expect(0, 1);
  Dialog& d = current(args);
  int status = args.has(0) ? args.integer(0) : (d.currentActionKey == L"cancel" ? 0 : 1);
  args.interp().services.doneDialog(d, status);
  ListBuilder b;
  b.add(Value::integer(0));
  b.add(Value::integer(0));
  return b.take();
}

// term_dialog, end_list and end_image: the request passed on; the answer is nil.
template <auto Call>
Value passOn(Args& args) {
  args.expect(0);
  (args.interp().services.*Call)();
  return Value();
}

Value actionTileOf(Args& args) {
  args.expect(2);
  Dialog& d = current(args);
  TileState* tile = d.tile(args.string(0));
  const std::wstring& action = args.string(1);
  if (!tile) return Value();
  tile->action = lispAction(args.interp(), &d, action);
  return Value::symbol(intern(args.interp(), L"T"));
}

Value setTileOf(Args& args) {
  args.expect(2);
  TileState* tile = tileOf(args, 0);
  const std::wstring& value = args.string(1);
  if (!tile) return Value();
  tile->value = value;
  return makeString(value);
}

Value getTileOf(Args& args) {
  args.expect(1);
  TileState* tile = tileOf(args, 0);
  return tile ? makeString(tile->value) : Value();
}

Value modeTileOf(Args& args) {
  args.expect(2);
  TileState* tile = tileOf(args, 0);
  int mode = args.integer(1);
  if (tile && mode >= 0 && mode <= 4) tile->mode = mode;
  return Value();
}

Value clientDataTileOf(Args& args) {
  args.expect(2);
  TileState* tile = tileOf(args, 0);
  const std::wstring& data = args.string(1);
  if (tile) tile->lispClientData = data;
  return Value();
}

// (start_list key [operation [index]]): the key when the list was started.
Value startListOf(Args& args) {
  args.expect(1, 3);
  const std::wstring& key = args.string(0);
  int operation = args.has(1) && !args[1].isNil() ? args.integer(1) : 3;
  int index = args.has(2) && !args[2].isNil() ? args.integer(2) : 0;
  if (operation < 1 || operation > 3 || !args.interp().services.startList(current(args), key, operation, index)) return Value();
  return makeString(key);
}

Value addListOf(Args& args) {
  args.expect(1);
  const std::wstring& item = args.string(0);
  return args.interp().services.addList(item) ? makeString(item) : Value();
}

Value startImageOf(Args& args) {
  args.expect(1);
  const std::wstring& key = args.string(0);
  return args.interp().services.startImage(current(args), key) ? makeString(key) : Value();
}

// (fill_image x y width height colour): the colour when drawn.
Value fillImageOf(Args& args) {
  args.expect(5);
  int c = args.integer(4);
  return args.interp().services.fillImage(args.integer(0), args.integer(1), args.integer(2), args.integer(3), c) ? Value::integer(c) : Value();
}

Value vectorImageOf(Args& args) {
  args.expect(5);
  int c = args.integer(4);
  return args.interp().services.vectorImage(args.integer(0), args.integer(1), args.integer(2), args.integer(3), c) ? Value::integer(c)
                                                                                                    : Value();
}

Value slideImageOf(Args& args) {
  args.expect(5);
  const std::wstring& name = args.string(4);
  return args.interp().services.slideImage(args.integer(0), args.integer(1), args.integer(2), args.integer(3), name) ? makeString(name)
                                                                                                      : Value();
}

Value dimension(Args& args, bool width) {
  args.expect(1);
  TileState* tile = tileOf(args, 0);
  if (!tile || !tile->tile) return Value();
  dcl::TileSize size = dcl::tileSize(*tile->tile);
  return Value::integer(width ? size.width : size.height);
}

Value dimxTileOf(Args& args) { return dimension(args, true); }
Value dimyTileOf(Args& args) { return dimension(args, false); }

}  // namespace

ZYN_LISP_BUILTIN(L"load_dialog", loadDialogOf);
ZYN_LISP_BUILTIN(L"unload_dialog", unloadDialogOf);
ZYN_LISP_BUILTIN(L"new_dialog", newDialogOf);
ZYN_LISP_BUILTIN(L"start_dialog", startDialogOf);
ZYN_LISP_BUILTIN(L"done_dialog", doneDialogOf);
ZYN_LISP_BUILTIN(L"term_dialog", passOn<&HostServices::terminateDialogs>);
ZYN_LISP_BUILTIN(L"action_tile", actionTileOf);
ZYN_LISP_BUILTIN(L"set_tile", setTileOf);
ZYN_LISP_BUILTIN(L"get_tile", getTileOf);
ZYN_LISP_BUILTIN(L"mode_tile", modeTileOf);
ZYN_LISP_BUILTIN(L"client_data_tile", clientDataTileOf);
ZYN_LISP_BUILTIN(L"start_list", startListOf);
ZYN_LISP_BUILTIN(L"add_list", addListOf);
ZYN_LISP_BUILTIN(L"end_list", passOn<&HostServices::endList>);
ZYN_LISP_BUILTIN(L"start_image", startImageOf);
ZYN_LISP_BUILTIN(L"fill_image", fillImageOf);
ZYN_LISP_BUILTIN(L"vector_image", vectorImageOf);
ZYN_LISP_BUILTIN(L"slide_image", slideImageOf);
ZYN_LISP_BUILTIN(L"end_image", passOn<&HostServices::endImage>);
ZYN_LISP_BUILTIN(L"dimx_tile", dimxTileOf);
ZYN_LISP_BUILTIN(L"dimy_tile", dimyTileOf);

}  // namespace zyn::lisp
