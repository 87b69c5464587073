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
#include "platform/file_guards.h"
#include "platform/file_search.h"
#include "platform/name_match.h"
#include "platform/paths.h"
#include "platform/replacement.h"
#include "platform/text_encoding.h"
#include "platform/tree_removal.h"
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

std::string lastName(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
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

std::string lexicalHostPath(const std::string& host) {
  std::string s = fs::path(host).lexically_normal().string();
  return withoutTrailingSlash(s);
}

bool isSymbolicLink(const std::string& host) {
  struct stat st;
  return ::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The machine's root, every drive's folder and the confining root, as given and resolved.
std::vector<std::string> rootFolders(const PlatformSettings& settings) {
  std::vector<std::string> roots{"/"};
  auto add = [&roots](const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::string absolute = folder[0] == '/' ? folder : fs::absolute(folder, ec).string();
    if (absolute.empty()) return;
    roots.push_back(lexicalHostPath(absolute));
    roots.push_back(resolvedHostPath(absolute));
  };
  for (const auto& drive : settings.drives) add(drive.second);
  add(settings.confinedRoot);
  return roots;
}

bool holdsOrIs(const std::string& folder, const std::string& inner) {
  if (folder == "/") return inner == "/";  // "/" holds everything; only itself counts
  return inner == folder || (inner.size() > folder.size() && inner.compare(0, folder.size(), folder) == 0 &&
                             inner[folder.size()] == '/');
}

// Whether deleting the host path would delete a root: the path, as written or where it leads
// (a link itself leads nowhere: it is removed as a link), is a root or holds one.
bool reachesRoot(const std::string& host, bool followLast, const PlatformSettings& settings) {
  const std::string written = lexicalHostPath(host);
  const std::string leads = followLast || !isSymbolicLink(host) ? resolvedHostPath(host) : written;
  for (const std::string& root : rootFolders(settings)) {
    if (holdsOrIs(written, root) || holdsOrIs(leads, root)) return true;
  }
  return false;
}

bool refuseRoot(const std::string& host, std::string* error) {
  return refuseFileCall(EACCES, host + " is or holds the root of a drive, which is never deleted", error);
}

bool failed(std::string* error, const std::string& what, const std::string& host) {
  int err = errno;
  if (error) *error = what + " " + host + ": " + std::strerror(err);
  errno = err;
  return false;
}

// Where a file or folder is about to be made: the name must be one Windows can hold.
bool refuseBadName(const wchar_t* modulePath, std::string* error) {
  return refuseFileCall(
      EINVAL, "the name " + toUtf8(modulePath) + " holds a character a file name cannot hold (? * : < > | \")", error);
}

bool refuseReadOnly(const std::string& host, const std::string& what, std::string* error) {
  return refuseFileCall(EACCES, "cannot " + what + " " + host + ": the file is read-only", error);
}

// A stream mode that writes (or may create) the file.
bool writesFile(std::string_view cmode) {
  return cmode.find_first_of("wa+") != std::string_view::npos;
}

}  // namespace

std::optional<std::string> mappedPath(const wchar_t* path, const PlatformSettings& settings) {
  if (!path || !*path) {
    errno = ENOENT;
    return std::nullopt;
  }
  std::string host = toHostPath(path, settings.drives);
  if (host.empty() || !isWithinConfinement(host, settings)) {
    errno = ENOENT;
    return std::nullopt;
  }
  return host;
}

std::wstring widenedText(const char* narrow, const PlatformSettings& settings) {
  return narrow ? toWide(narrow, settings.codepage) : std::wstring();
}

std::FILE* openStream(const wchar_t* path, const wchar_t* mode, const PlatformSettings& settings,
                      std::string* error) {
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) {
    failed(error, "no such place:", toUtf8(path ? path : L""));
    return nullptr;
  }
  std::optional<std::string> cmode = streamMode(mode ? std::wstring_view(mode) : std::wstring_view());
  if (!cmode) {
    refuseFileCall(EINVAL, "the stream mode " + toUtf8(mode ? mode : L"") + " is not one a file can be opened with",
                   error);
    return nullptr;
  }
  if (isFolder(*host)) {
    refuseFileCall(EACCES, *host + " is a folder", error);  // as the system answers for a folder
    return nullptr;
  }
  if (writesFile(*cmode)) {
    if (isReadOnlyFile(*host)) {
      refuseReadOnly(*host, "open for writing", error);
      return nullptr;
    }
    if (!entryExists(*host) && !holdsWindowsNames(path)) {
      refuseBadName(path, error);
      return nullptr;
    }
  }
  std::FILE* stream = std::fopen(host->c_str(), cmode->c_str());
  if (!stream) failed(error, "cannot open", *host);
  return stream;
}

bool removeFile(const wchar_t* path, const PlatformSettings& settings, std::string* error) {
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) return failed(error, "no such place:", toUtf8(path ? path : L""));
  if (isFolder(*host)) return refuseFileCall(EACCES, *host + " is a folder, not a file", error);
  const std::string target = withoutTrailingSlash(*host);
  // A link is removed as a link; its own write bit means nothing.
  if (!isSymbolicLink(target) && isReadOnlyFile(target)) return refuseReadOnly(target, "delete", error);
  if (::unlink(target.c_str()) != 0) return failed(error, "cannot delete", target);
  return true;
}

bool renameEntry(const wchar_t* from, const wchar_t* to, const PlatformSettings& settings, std::string* error) {
  std::optional<std::string> source = mappedPath(from, settings);
  std::optional<std::string> target = mappedPath(to, settings);
  if (!source || !target) return failed(error, "no such place:", toUtf8(source ? to : from));
  std::string src = withoutTrailingSlash(*source);
  std::string dst = withoutTrailingSlash(*target);
  if (!entryExists(src)) return refuseFileCall(ENOENT, src + " does not exist", error);
  if (!holdsWindowsNames(to)) return refuseBadName(to, error);
  bool renamed;
  if (dst == src) {
    // The target names the source itself, perhaps in another letter case: a change of case.
    std::string literal = parentOf(dst) + "/" + toUtf8(lastComponent(to));
    if (literal == src) return true;
    renamed = renameNoReplace(src, literal);
  } else {
    renamed = renameNoReplace(src, dst);
  }
  return renamed || failed(error, "cannot rename " + src + " to", dst);
}

bool copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, const PlatformSettings& settings,
              std::string* error) {
  std::optional<std::string> source = mappedPath(from, settings);
  std::optional<std::string> target = mappedPath(to, settings);
  if (!source || !target) return failed(error, "no such place:", toUtf8(source ? to : from));
  struct stat st;
  if (::stat(source->c_str(), &st) != 0) return failed(error, "cannot read", *source);
  if (S_ISDIR(st.st_mode)) return refuseFileCall(EACCES, *source + " is a folder, not a file", error);
  const std::string targetPath = withoutTrailingSlash(*target);
  if (failIfExists && entryExists(targetPath)) return refuseFileCall(EEXIST, targetPath + " exists", error);
  if (!entryExists(targetPath) && !holdsWindowsNames(to)) return refuseBadName(to, error);
  std::FILE* in = std::fopen(source->c_str(), "rb");
  if (!in) return failed(error, "cannot read", *source);
  FileReplacement out(settings);
  if (!out.open(*target, st.st_mode & 07777)) {
    int err = errno;
    std::fclose(in);
    return refuseFileCall(err, out.error(), error);
  }
  std::vector<char> chunk(1 << 16);
  size_t got;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
    if (!out.write(chunk.data(), got)) {
      int err = errno;
      std::fclose(in);
      return refuseFileCall(err, out.error(), error);
    }
  }
  bool readFailed = std::ferror(in) != 0;
  int readErr = errno;
  std::fclose(in);
  if (readFailed) {
    out.abort();
    errno = readErr ? readErr : EIO;
    return failed(error, "cannot read", *source);
  }
  return out.commit() || refuseFileCall(errno, out.error(), error);
}

bool makeFolder(const wchar_t* path, const PlatformSettings& settings, std::string* error) {
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) return failed(error, "no such place:", toUtf8(path ? path : L""));
  if (!holdsWindowsNames(path)) return refuseBadName(path, error);
  if (::mkdir(host->c_str(), 0777) != 0) return failed(error, "cannot make the folder", *host);
  return true;
}

bool removeFolder(const wchar_t* path, const PlatformSettings& settings, std::string* error) {
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) return failed(error, "no such place:", toUtf8(path ? path : L""));
  if (reachesRoot(*host, false, settings)) return refuseRoot(*host, error);
  if (::rmdir(host->c_str()) != 0) return failed(error, "cannot remove the folder", *host);
  return true;
}

namespace {

// Every entry the last component's wildcards match, each removed without following a link.
bool removeMatches(const wchar_t* path, const PlatformSettings& settings, std::string* error) {
  std::optional<FolderSearch> search = searchFolder(path, settings);
  if (search && reachesRoot(search->folder, true, settings)) return refuseRoot(search->folder, error);
  if (!search || search->entries.empty()) return refuseFileCall(ENOENT, "nothing matches " + toUtf8(path), error);
  // The entries are removed where the folder is, so that the check above holds for them.
  const std::string folder = resolvedHostPath(search->folder);
  bool allRemoved = true;
  int firstErr = 0;
  for (const AcfsFindData& entry : search->entries) {
    if (entry.name == L"." || entry.name == L"..") continue;
    const std::string host = (folder == "/" ? "" : folder) + "/" + toUtf8(entry.name);
    if (removeEntryWithoutFollowing(host)) continue;
    if (allRemoved) {
      firstErr = errno;
      failed(error, "cannot delete", host);
    }
    allRemoved = false;
  }
  errno = firstErr;
  return allRemoved;
}

}  // namespace

bool removeTree(const wchar_t* path, const PlatformSettings& settings, std::string* error) {
  if (!path || !*path) return refuseFileCall(ENOENT, "no path to delete", error);
  if (hasWildcards(lastComponent(path))) return removeMatches(path, settings, error);
  std::optional<std::string> host = mappedPath(path, settings);
  if (!host) return failed(error, "no such place:", toUtf8(path));
  std::string target = withoutTrailingSlash(*host);
  if (!entryExists(target)) return refuseFileCall(ENOENT, target + " does not exist", error);
  if (reachesRoot(target, false, settings)) return refuseRoot(target, error);
  // The folders above the entry are taken where they lead, as the check above took them.
  const std::string place = isSymbolicLink(target) ? resolvedHostPath(parentOf(target)) + "/" + lastName(target)
                                                   : resolvedHostPath(target);
  if (!removeEntryWithoutFollowing(place)) return failed(error, "cannot delete", target);
  return true;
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
