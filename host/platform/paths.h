// Path mapping between the module's Windows paths and this machine's paths.
//
// Inbound, a module path may use backslashes or slashes. A drive prefix X: maps to the folder set
// for that drive (--drive X=DIR); Z: maps to / unless it is set. A path that begins with a
// separator is a path of this machine from its root, taken as it is; any other path is relative
// to the current folder. "." and ".." are resolved by name, as Windows does, never above the
// root of the drive. A component that does not exist with its exact case resolves to an existing
// entry that differs only in case; a component that matches nothing is kept as given.
// Outbound, a path under a mapped drive is X:\..., any other absolute path Z:\....
#pragma once

#include <string>
#include <string_view>

#include "platform/platform_settings.h"

namespace zyn::platform {

// The folder on this machine that a drive letter stands for ("" when the drive is not mapped).
std::string driveFolder(wchar_t letter, const DriveList& drives);

// Whether the module path names a place from a root (a drive prefix or a leading separator).
bool isAbsoluteModulePath(std::wstring_view modulePath);

// A path the module gave, as a path on this machine (UTF-8, absolute). "" when it names no
// place here: an empty path, or a drive that is not mapped. A trailing separator is kept.
std::string toHostPath(std::wstring_view modulePath, const DriveList& drives);

// A path on this machine (relative ones against the current folder) in Windows form.
std::wstring toWindowsPath(std::string_view hostPath, const DriveList& drives);

}  // namespace zyn::platform
