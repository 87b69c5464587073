// The file calls behind the module's acfs* services, on the drive map and code page given.
// Paths are module paths (Windows form, wide). A call that fails sets errno as the C library
// does and, when asked, writes a message a person can act on; a null, empty or unmapped path
// (or one outside the settings' confining root) fails with ENOENT.
//
// As on Windows: a file or folder is never created under a name that holds ? * : < > | " (EINVAL);
// a read-only file (no owner write bit, whoever the process runs as) is never opened for writing,
// replaced or deleted (EACCES); a drive's root, or the machine's, is never deleted (EACCES).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform_settings.h"

namespace zyn::platform {

// The path on this machine, or nothing (errno ENOENT).
std::optional<std::string> mappedPath(const wchar_t* modulePath, const PlatformSettings& settings);
// Narrow text of the system code page (a null pointer: empty).
std::wstring widenedText(const char* narrow, const PlatformSettings& settings);

std::FILE* openStream(const wchar_t* path, const wchar_t* mode, const PlatformSettings& settings,
                      std::string* error = nullptr);
bool removeFile(const wchar_t* path, const PlatformSettings& settings, std::string* error = nullptr);
bool renameEntry(const wchar_t* from, const wchar_t* to, const PlatformSettings& settings,
                 std::string* error = nullptr);
bool copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, const PlatformSettings& settings,
              std::string* error = nullptr);
bool makeFolder(const wchar_t* path, const PlatformSettings& settings, std::string* error = nullptr);
bool removeFolder(const wchar_t* path, const PlatformSettings& settings, std::string* error = nullptr);
// A file, or a folder with everything in it; a last component with * or ? every entry it matches.
// A symbolic link is removed as a link and never followed. Refused (EACCES) for a drive's root,
// the machine's or the confining root, and for a folder that holds a drive's root, judged by
// where the path leads; a wildcard in a root's folder is refused as the root itself.
bool removeTree(const wchar_t* path, const PlatformSettings& settings, std::string* error = nullptr);
bool pathExists(const wchar_t* path, const PlatformSettings& settings);

// The current folder in Windows form ("" when it cannot be read).
std::wstring currentFolderPath(const PlatformSettings& settings);
bool setCurrentFolderPath(const wchar_t* path, const PlatformSettings& settings);

// An environment variable, its name matched with letter case ignored; a value that is not
// UTF-8 is read in the system code page.
bool environmentValue(const wchar_t* name, std::wstring* value, const PlatformSettings& settings);
bool setEnvironmentValue(const wchar_t* name, const wchar_t* value);

// A module path's parts: "X:", the folder with its trailing separator, the name, ".ext".
void splitModulePath(std::wstring_view path, std::wstring* drive, std::wstring* folder, std::wstring* name,
                     std::wstring* ext);

}  // namespace zyn::platform
