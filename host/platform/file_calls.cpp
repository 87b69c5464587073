// The host's file calls for the module: streams, files, folders, current folder, environment.
#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_search.h"
#include "platform/name_match.h"
#include "platform/paths.h"
#include "platform/replacement.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"

extern char** environ;

namespace zyn::platform {

namespace {

namespace fs = std::filesystem;

bool isFolder(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool entryExists(const std::string& host) {
  struct stat st;
  return ::lstat(host.c_str(), &st) == 0;
}

std::string withoutTrailingSlash(std::string host) {
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

// The C library's mode for a Windows stream mode, or nothing for a mode it cannot honour.
std::optional<std::string> streamMode(std::wstring_view mode) {
  if (mode.empty() || (mode[0] != L'r' && mode[0] != L'w' && mode[0] != L'a')) return std::nullopt;
  std::string out(1, static_cast<char>(mode[0]));
  for (size_t i = 1; i < mode.size(); ++i) {
    wchar_t c = mode[i];
    if (c == L',') return std::nullopt;  // ",ccs=...": encoded text streams are not offered
    if (c == L'+' || c == L'b' || c == L'x') {
      if (out.find(static_cast<char>(c)) == std::string::npos) out += static_cast<char>(c);
    } else if (c == L't' || c == L'c' || c == L'n' || c == L'N' || c == L'S' || c == L'R' || c == L'T' ||
               c == L'D' || c == L' ') {
      // text translation and the system's caching and commit hints have no meaning here
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// The last component of a module path as given, without trailing separators.
std::wstring lastComponent(std::wstring_view path) {
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.remove_suffix(1);
  size_t sep = path.find_last_of(L"\\/");
  std::wstring_view last = sep == std::wstring_view::npos ? path : path.substr(sep + 1);
  if (last.size() >= 2 && last[1] == L':' && sep == std::wstring_view::npos) last.remove_prefix(2);
  return std::wstring(last);
}

std::string parentOf(const std::string& host) {
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

// A rename that fails instead of replacing an existing target.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails on an existing name without a race.
  if (!isFolder(from)) {
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno != EPERM && errno != ENOTSUP) return false;
  }
  if (entryExists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// The environment entry whose name equals name but for letter case, or null.
const char* findEnvName(const std::string& name, std::string* actualName) {
  if (const char* value = std::getenv(name.c_str())) {
    *actualName = name;
    return value;
  }
  std::wstring wanted = fromUtf8(name);
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* eq = std::strchr(*entry, '=');
    if (!eq) continue;
    std::string entryName(static_cast<const char*>(*entry), eq);
    if (equalsIgnoringCase(fromUtf8(entryName), wanted)) {
      *actualName = entryName;
      return eq + 1;
    }
  }
  return nullptr;
}

bool validEnvName(const wchar_t* name) { return name && *name && !std::wcschr(name, L'='); }

// Whether the host path is the root of a drive (or of the machine), which is never deleted.
bool isDriveRoot(const std::string& host, const DriveList& drives) {
  std::wstring windows = toWindowsPath(host, drives);
  return windows.size() == 3 && windows[1] == L':' && windows[2] == L'\\';
}

bool removeEntry(const std::string& host) {
  std::error_code ec;
  fs::remove_all(host, ec);
  if (ec) errno = ec.value();
  return !ec;
}

}  // namespace

std::optional<std::string> mappedPath(const wchar_t* path, const PlatformSettings& settings) {
  if (!path || !*path) {
    errno = ENOENT;
    return std::nullopt;
  }
  std::string host = toHostPath(path, settings.drives);
  if (host.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  return host;
}

std::wstring widenedText(const char* narrow, const PlatformSettings& settings) {
  return narrow ? toWide(narrow, settings.codepage) : std::wstring();
}

std::FILE* openStream(const wchar_t* path, const wchar_t* mode, const PlatformSettings& settings) {
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) return nullptr;
  std::optional<std::string> cmode = streamMode(mode ? std::wstring_view(mode) : std::wstring_view());
  if (!cmode) {
    errno = EINVAL;
    return nullptr;
  }
  if (isFolder(*host)) {
    errno = EACCES;  // as the system answers for a folder
    return nullptr;
  }
  return std::fopen(host->c_str(), cmode->c_str());
}

bool removeFile(const wchar_t* path, const PlatformSettings& settings) {
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) return false;
  if (isFolder(*host)) {
    errno = EACCES;
    return false;
  }
  return ::unlink(withoutTrailingSlash(*host).c_str()) == 0;
}

bool renameEntry(const wchar_t* from, const wchar_t* to, const PlatformSettings& settings) {
  std::optional<std::string> source = mappedPath(from, settings);
  std::optional<std::string> target = mappedPath(to, settings);
  if (!source || !target) return false;
  std::string src = withoutTrailingSlash(*source);
  std::string dst = withoutTrailingSlash(*target);
  if (!entryExists(src)) {
    errno = ENOENT;
    return false;
  }
  if (dst == src) {
    // The target names the source itself, perhaps in another letter case: a change of case.
    std::string literal = parentOf(dst) + "/" + toUtf8(lastComponent(to));
    if (literal == src) return true;
    return renameNoReplace(src, literal);
  }
  return renameNoReplace(src, dst);
}

bool copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, const PlatformSettings& settings) {
  std::optional<std::string> source = mappedPath(from, settings);
  std::optional<std::string> target = mappedPath(to, settings);
  if (!source || !target) return false;
  struct stat st;
  if (::stat(source->c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    errno = EACCES;
    return false;
  }
  if (failIfExists && entryExists(withoutTrailingSlash(*target))) {
    errno = EEXIST;
    return false;
  }
  std::FILE* in = std::fopen(source->c_str(), "rb");
  if (!in) return false;
  FileReplacement out(settings);
  if (!out.open(*target, st.st_mode & 07777)) {
    int err = errno;
    std::fclose(in);
    errno = err;
    return false;
  }
  std::vector<char> chunk(1 << 16);
  size_t got;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
    if (!out.write(chunk.data(), got)) {
      int err = errno;
      std::fclose(in);
      errno = err;
      return false;
    }
  }
  bool readFailed = std::ferror(in) != 0;
  int readErr = errno;
  std::fclose(in);
  if (readFailed) {
    out.abort();
    errno = readErr ? readErr : EIO;
    return false;
  }
  return out.commit();
}

bool makeFolder(const wchar_t* path, const PlatformSettings& settings) {
  std::optional<std::string> host = mappedPath(path, settings);
  return host && ::mkdir(host->c_str(), 0777) == 0;
}

bool removeFolder(const wchar_t* path, const PlatformSettings& settings) {
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) return false;
  if (isDriveRoot(*host, settings.drives)) {
    errno = EACCES;
    return false;
  }
  return ::rmdir(host->c_str()) == 0;
}

bool removeTree(const wchar_t* path, const PlatformSettings& settings) {
  if (!path || !*path) {
    errno = ENOENT;
    return false;
  }
  std::wstring pattern = lastComponent(path);
  if (hasWildcards(pattern)) {
    std::optional<FolderSearch> search = searchFolder(path, settings.drives);
    if (search && search->folder == "/") {
      errno = EACCES;  // everything on the machine is never one call's to delete
      return false;
    }
    if (!search || search->entries.empty()) {
      errno = ENOENT;
      return false;
    }
    bool allRemoved = true;
    for (const AcfsFindData& entry : search->entries) {
      if (entry.name == L"." || entry.name == L"..") continue;
      if (!removeEntry(search->folder + "/" + toUtf8(entry.name))) allRemoved = false;
    }
    return allRemoved;
  }
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) return false;
  std::string target = withoutTrailingSlash(*host);
  if (!entryExists(target)) {
    errno = ENOENT;
    return false;
  }
  if (isDriveRoot(target, settings.drives)) {
    errno = EACCES;  // a drive's root is never deleted
    return false;
  }
  return removeEntry(target);
}

bool pathExists(const wchar_t* path, const PlatformSettings& settings) {
  std::optional<std::string> host = mappedPath(path, settings);
  struct stat st;
  return host && ::stat(host->c_str(), &st) == 0;
}

std::wstring currentFolderPath(const PlatformSettings& settings) {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (ec) return {};
  return toWindowsPath(cwd.string(), settings.drives);
}

bool setCurrentFolderPath(const wchar_t* path, const PlatformSettings& settings) {
  std::optional<std::string> host = mappedPath(path, settings);
  return host && ::chdir(host->c_str()) == 0;
}

bool environmentValue(const wchar_t* name, std::wstring* value, const PlatformSettings& settings) {
  if (!validEnvName(name)) return false;
  std::string actual;
  const char* found = findEnvName(toUtf8(name), &actual);
  if (!found) return false;
  if (value) *value = decodeText(found, settings.codepage);
  return true;
}

bool setEnvironmentValue(const wchar_t* name, const wchar_t* value) {
  if (!validEnvName(name)) {
    errno = EINVAL;
    return false;
  }
  std::string actual = toUtf8(name);
  findEnvName(actual, &actual);  // an existing variable keeps the letter case of its name
  if (!value) return ::unsetenv(actual.c_str()) == 0;
  return ::setenv(actual.c_str(), toUtf8(value).c_str(), 1) == 0;
}

void splitModulePath(std::wstring_view path, std::wstring* drive, std::wstring* folder, std::wstring* name,
                     std::wstring* ext) {
  std::wstring_view rest = path;
  std::wstring_view d, f, n, e;
  if (rest.size() >= 2 && rest[1] == L':') {
    d = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  size_t sep = rest.find_last_of(L"\\/");
  if (sep != std::wstring_view::npos) {
    f = rest.substr(0, sep + 1);
    rest.remove_prefix(sep + 1);
  }
  size_t dot = rest.rfind(L'.');
  if (dot != std::wstring_view::npos) {
    e = rest.substr(dot);
    rest = rest.substr(0, dot);
  }
  n = rest;
  if (drive) drive->assign(d);
  if (folder) folder->assign(f);
  if (name) name->assign(n);
  if (ext) ext->assign(e);
}

}  // namespace zyn::platform
