// The checks every file call makes before it touches a file: names the module's home platform
// cannot hold, read-only files, and the optional root that confines every mapped path.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform_settings.h"

namespace zyn::platform {

// Whether every component of a module path (after a drive's "X:" prefix) is free of the
// characters Windows never allows in a name: ? * : < > | ".
bool holdsWindowsNames(std::wstring_view modulePath);

// Whether the host path names an existing file (not a folder) without the owner's write bit,
// which is what a read-only file is here. Followed through symbolic links.
bool isReadOnlyFile(const std::string& hostPath);

// The host path with every symbolic link of its existing part resolved; the part that does not
// exist yet is appended as it is. Lexically normal, without a trailing separator.
std::string resolvedHostPath(const std::string& hostPath);

// Whether the host path lies within the settings' confining root (always, when none is set),
// both as written and with its symbolic links resolved.
bool isWithinConfinement(const std::string& hostPath, const PlatformSettings& settings);

// Sets errno and, when asked, the message; false, for the caller to return.
bool refuseFileCall(int err, const std::string& message, std::string* error);

}  // namespace zyn::platform
