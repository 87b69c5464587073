// The file calls behind the module's acfs* services, on the drive map and code page given.
// Paths are module paths (Windows form, wide). A call that fails sets errno as the C library
// does; a null, empty or unmapped path fails with ENOENT.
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

std::FILE* openStream(const wchar_t* path, const wchar_t* mode, const PlatformSettings& settings);
bool removeFile(const wchar_t* path, const PlatformSettings& settings);
bool renameEntry(const wchar_t* from, const wchar_t* to, const PlatformSettings& settings);
bool copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, const PlatformSettings& settings);
bool makeFolder(const wchar_t* path, const PlatformSettings& settings);
bool removeFolder(const wchar_t* path, const PlatformSettings& settings);
bool removeTree(const wchar_t* path, const PlatformSettings& settings);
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
