// get_attr: an attribute of a tile of the open dialog as its DCL definition gives it.
#include <cwctype>

#include "editor/dialog_state.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

std::wstring lowerName(const std::wstring& name) {
  std::wstring lower = name;
  for (wchar_t& c : lower) c = wchar_t(std::towlower(wint_t(c)));
  return lower;
}

// (get_attr key attribute): the attribute's value in the tile's definition (a string without
// its quotes), or nil when the tile or the attribute is not there.
Value getAttrOf(Args& args) {
  args.expect(2);
  const std::wstring& key = args.string(0);
  const std::wstring& attribute = args.string(1);
  dialogs::Dialog* dialog = args.interp().services.currentDialog();
  if (!dialog) raise(L"no dialog is open (new_dialog first)");
  const dialogs::TileState* tile = dialog->tile(key);
  if (!tile || !tile->tile) return Value();
  auto it = tile->tile->attributes.find(lowerName(attribute));
  return it == tile->tile->attributes.end() ? Value() : makeString(it->second);
}

}  // namespace

ZYN_LISP_BUILTIN(L"get_attr", getAttrOf);

}  // namespace zyn::lisp
