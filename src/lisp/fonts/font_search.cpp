// Font lookup through acedFindFile.
#include "lisp/fonts/font_search.h"

#include <vector>

#include "acedads.h"

namespace zyn::fonts {

bool findFontFile(const std::wstring& name, std::wstring& path) {
  std::vector<ACHAR> buffer(8192, 0);
  if (acedFindFile(name.c_str(), buffer.data(), buffer.size()) != RTNORM) return false;
  path = buffer.data();
  return true;
}

}  // namespace zyn::fonts
