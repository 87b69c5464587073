// The folder search behind acfsFindFirst: the entries of a folder that match a DOS pattern.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acfileio.h"
#include "platform/platform_settings.h"

namespace zyn::platform {

struct FolderSearch {
  std::string folder;                 // the folder searched, on this machine
  std::vector<AcfsFindData> entries;  // in the order the search gives them
};

// The entries of the pattern's folder (a module path whose last part may hold * and ?) that
// match its last part, sorted by name with letter case ignored, "." and ".." first where the
// folder has them (any folder but a drive's root). Nothing when the folder does not exist.
std::optional<FolderSearch> searchFolder(std::wstring_view pattern, const DriveList& drives);
// The same on the settings' drives; a folder outside their confining root is not searched.
std::optional<FolderSearch> searchFolder(std::wstring_view pattern, const PlatformSettings& settings);

}  // namespace zyn::platform
