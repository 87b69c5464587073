// Finding a file as acedFindFile does: an absolute name as it is, else the current folder and
// then the support path entries in order, letter case ignored.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform_settings.h"

namespace zyn::platform {

// The file on this machine (its path without a trailing separator), or "" when it is not found.
std::string findFile(std::wstring_view moduleName, const PlatformSettings& settings);

}  // namespace zyn::platform
