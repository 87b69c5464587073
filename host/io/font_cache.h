// SHX fonts found along the host's search path, each read once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "io/shx_font.h"
#include "io/system_fonts.h"
#include "platform/platform_settings.h"

namespace zyn::io {

class FontCache {
 public:
  // Fonts are looked for along the settings' support path, through their drive map.
  explicit FontCache(platform::PlatformSettings settings) : settings_(std::move(settings)) {}

  // The font of a file name (".shx" added when the name has no extension), looked for as
  // acedFindFile looks: as given when absolute, else the current folder, then the support
  // path, letter case ignored. Null when it is missing or not an SHX font; the reason is
  // added to problems the first time (that it is missing only when reportMissing).
  const ShxFont* find(const std::wstring& fileName, std::vector<std::string>& problems, bool reportMissing = true);

  // The machine's own fonts, which draw texts whose font is missing or a TrueType font.
  SystemFonts& systemFonts() { return system_; }

 private:
  platform::PlatformSettings settings_;
  std::map<std::wstring, std::unique_ptr<ShxFont>> fonts_;  // by lower-case name; null: missing
  SystemFonts system_;
};

}  // namespace zyn::io
