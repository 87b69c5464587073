// The dimension settings of the add-on: the text height, width ratio and font that VELDO.DAT in
// the add-on's LISP folder gives, with the defaults for what it leaves out.
#pragma once

#include <string>
#include <string_view>

namespace zyn::dimensions {

struct DimSettings {
  double height = 0.0;  // already multiplied by 100
  double ratio = 0.0;
  std::wstring font;
};

inline constexpr double kDefaultHeight = 300.0;
inline constexpr double kDefaultRatio = 0.8;
inline constexpr wchar_t kDefaultFont[] = L"txt";

// The settings of the file's bytes (text of the system code page, read as words separated by
// white space), defaults applied. Words are taken whole, however long.
DimSettings dimSettingsFromText(std::string_view bytes);

// Reads VELDO.DAT from the add-on's LISP folder (the bare name in the current folder when that
// folder is empty); a file that cannot be found or read gives the defaults.
DimSettings ReadDimSettings();

}  // namespace zyn::dimensions
