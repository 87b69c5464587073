// An open dialog's tiles.
#include "editor/dialog_state.h"

namespace zyn::dialogs {

TileState* Dialog::tile(const std::wstring& key) {
  auto it = tiles.find(key);
  return it == tiles.end() ? nullptr : &it->second;
}

}  // namespace zyn::dialogs
