// SHX fonts found along the host's search path, each read once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "io/shx_font.h"

namespace zyn::io {

class FontCache {
 public:
  // The font of a file name (".shx" added when the name has no extension), looked for as
  // acedFindFile looks: as given when absolute, else the current folder, then the support
  // path, letter case ignored. Null when it is missing or not an SHX font; the reason is
  // added to problems the first time.
  const ShxFont* find(const std::wstring& fileName, std::vector<std::string>& problems);

 private:
  std::map<std::wstring, std::unique_ptr<ShxFont>> fonts_;  // by lower-case name; null: missing
};

}  // namespace zyn::io
