// Path mapping: drive folders, case-insensitive resolution, Windows form for what goes back.
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/name_match.h"
#include "platform/utf8.h"

namespace zyn::platform {

namespace fs = std::filesystem;

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool hasDrivePrefix(std::wstring_view p) { return p.size() >= 2 && isDriveLetter(p[0]) && p[1] == L':'; }
wchar_t upperLetter(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

// The current folder, or "" when it cannot be read (it was deleted): a relative path then names
// no place rather than one under the root.
std::string currentFolder() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? std::string() : cwd.string();
}

// An absolute, lexically normal host path without a trailing separator (but "/" for the root).
std::string normalHostPath(std::string_view path) {
  fs::path p{std::string(path)};
  if (p.is_relative()) p = fs::path(currentFolder()) / p;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string joinHost(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string parentHost(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

bool entryExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of the folder whose name equals name but for letter case (the first in byte order
// when several do), or nothing.
std::optional<std::string> findCaseVariant(const std::string& folder, std::wstring_view name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    if (!equalsIgnoringCase(fromUtf8(entryName), name)) continue;
    if (!best || entryName < *best) best = entryName;
  }
  return best;
}

std::vector<std::wstring_view> splitComponents(std::wstring_view rest) {
  std::vector<std::wstring_view> parts;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && isSeparator(rest[i])) ++i;
    size_t start = i;
    while (i < rest.size() && !isSeparator(rest[i])) ++i;
    if (i > start) parts.push_back(rest.substr(start, i - start));
  }
  return parts;
}

// The folder of the drive, the host's root, or the current folder that a module path starts
// from, and the part of the path after that start. Nothing when the drive is not mapped.
struct PathStart {
  std::string base;   // absolute, normal
  std::string floor;  // ".." stops here
  std::wstring_view rest;
};

std::optional<PathStart> pathStart(std::wstring_view p, const DriveList& drives) {
  if (hasDrivePrefix(p)) {
    std::string folder = driveFolder(p[0], drives);
    if (folder.empty()) return std::nullopt;
    std::string base = normalHostPath(folder);
    return PathStart{base, base, p.substr(2)};
  }
  if (isSeparator(p[0])) return PathStart{"/", "/", p};
  std::string cwd = currentFolder();
  if (cwd.empty()) return std::nullopt;
  return PathStart{normalHostPath(cwd), "/", p};
}

}  // namespace

std::string driveFolder(wchar_t letter, const DriveList& drives) {
  wchar_t wanted = upperLetter(letter);
  for (const auto& [drive, folder] : drives) {
    if (upperLetter(static_cast<unsigned char>(drive)) == wanted && !folder.empty()) return folder;
  }
  return wanted == L'Z' ? std::string("/") : std::string();
}

bool isAbsoluteModulePath(std::wstring_view p) {
  return hasDrivePrefix(p) || (!p.empty() && isSeparator(p[0]));
}

std::string toHostPath(std::wstring_view modulePath, const DriveList& drives) {
  if (modulePath.empty()) return {};
  std::optional<PathStart> start = pathStart(modulePath, drives);
  if (!start) return {};
  std::string current = start->base;
  bool folderExists = true;  // whether current exists, so that its entries can be searched
  for (std::wstring_view part : splitComponents(start->rest)) {
    if (part == L".") continue;
    if (part == L"..") {
      if (current != start->floor && current.size() > start->floor.size()) current = parentHost(current);
      folderExists = entryExists(current);
      continue;
    }
    std::string candidate = joinHost(current, toUtf8(part));
    if (folderExists && !entryExists(candidate)) {
      if (std::optional<std::string> variant = findCaseVariant(current, part)) {
        candidate = joinHost(current, *variant);
      }
    }
    folderExists = folderExists && entryExists(candidate);
    current = std::move(candidate);
  }
  bool trailingSeparator = !start->rest.empty() && isSeparator(start->rest.back());
  if (trailingSeparator && current != "/") current += '/';
  return current;
}

namespace {

// The drive whose folder holds the path (the deepest such folder), with that folder's length.
// Drives of the machine's root are left to rootDrive, so that a deeper drive always wins.
std::optional<std::pair<wchar_t, size_t>> driveHolding(const std::string& path, const DriveList& drives,
                                                       bool canonical) {
  std::optional<std::pair<wchar_t, size_t>> best;
  for (const auto& [drive, given] : drives) {
    if (given.empty() || !isDriveLetter(static_cast<unsigned char>(drive))) continue;
    std::string folder = normalHostPath(given);
    if (canonical) {
      std::error_code ec;
      fs::path c = fs::weakly_canonical(folder, ec);
      if (!ec) folder = normalHostPath(c.string());
    }
    if (folder == "/") continue;
    bool holds = path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                                    path[folder.size()] == '/');
    if (holds && (!best || folder.size() > best->second)) {
      best = std::make_pair(upperLetter(static_cast<unsigned char>(drive)), folder.size());
    }
  }
  return best;
}

// The drive of the machine's root: one set to "/", else Z: unless Z: is set elsewhere.
std::optional<wchar_t> rootDrive(const DriveList& drives) {
  bool zSet = false;
  for (const auto& [drive, given] : drives) {
    if (given.empty() || !isDriveLetter(static_cast<unsigned char>(drive))) continue;
    wchar_t letter = upperLetter(static_cast<unsigned char>(drive));
    if (normalHostPath(given) == "/") return letter;
    if (letter == L'Z') zSet = true;
  }
  if (zSet) return std::nullopt;
  return L'Z';
}

std::wstring windowsForm(wchar_t letter, std::string_view rest) {
  std::wstring out;
  out += letter;
  out += L":\\";
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  std::wstring tail = fromUtf8(rest);
  for (wchar_t& c : tail) {
    if (c == L'/') c = L'\\';
  }
  return out + tail;
}

}  // namespace

std::wstring toWindowsPath(std::string_view hostPath, const DriveList& drives) {
  if (hostPath.empty()) return {};
  std::string path = normalHostPath(hostPath);
  if (auto drive = driveHolding(path, drives, false)) {
    return windowsForm(drive->first, std::string_view(path).substr(drive->second));
  }
  // A drive may be set through a symbolic link: compare the real folders.
  std::error_code ec;
  fs::path realParent = fs::weakly_canonical(fs::path(path).parent_path(), ec);
  if (!ec && path != "/") {
    std::string real = normalHostPath(joinHost(realParent.string(), fs::path(path).filename().string()));
    if (auto drive = driveHolding(real, drives, true)) {
      return windowsForm(drive->first, std::string_view(real).substr(drive->second));
    }
  }
  if (std::optional<wchar_t> root = rootDrive(drives)) return windowsForm(*root, path);
  // No drive holds it (Z: is set elsewhere): a rooted path without a drive, which maps back here.
  std::wstring out = fromUtf8(path);
  for (wchar_t& c : out) {
    if (c == L'/') c = L'\\';
  }
  return out;
}

}  // namespace zyn::platform
