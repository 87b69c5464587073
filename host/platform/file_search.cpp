// Folder search with the DOS wildcard rules.
#include "platform/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/file_guards.h"
#include "platform/name_match.h"
#include "platform/paths.h"
#include "platform/utf8.h"

namespace zyn::platform {

namespace {

// The folder part of a pattern on this machine ("" when it names no place here).
std::string patternFolder(std::wstring_view folderPart, const DriveList& drives) {
  if (folderPart.empty()) return toHostPath(L".", drives);
  if (folderPart.size() == 2 && folderPart[1] == L':') {
    std::wstring root(folderPart);
    root += L'\\';
    return toHostPath(root, drives);
  }
  return toHostPath(folderPart, drives);
}

bool isRootFolder(const std::string& folder, const DriveList& drives) {
  std::wstring windows = toWindowsPath(folder, drives);
  return windows.size() == 3 && windows[1] == L':';
}

AcfsFindData describe(const std::string& folder, const std::string& name) {
  AcfsFindData data;
  data.name = fromUtf8(name);
  std::string path = folder == "/" ? "/" + name : folder + "/" + name;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0) return data;
  data.isFolder = S_ISDIR(st.st_mode);
  data.size = data.isFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
  return data;
}

}  // namespace

std::optional<FolderSearch> searchFolder(std::wstring_view pattern, const DriveList& drives) {
  size_t sep = pattern.find_last_of(L"\\/");
  std::wstring_view folderPart;
  std::wstring_view namePattern = pattern;
  if (sep != std::wstring_view::npos) {
    folderPart = pattern.substr(0, sep + 1);
    namePattern = pattern.substr(sep + 1);
  } else if (pattern.size() >= 2 && pattern[1] == L':') {
    folderPart = pattern.substr(0, 2);
    namePattern = pattern.substr(2);
  }
  FolderSearch search;
  search.folder = patternFolder(folderPart, drives);
  while (search.folder.size() > 1 && search.folder.back() == '/') search.folder.pop_back();
  if (search.folder.empty()) return std::nullopt;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(search.folder.c_str()), ::closedir);
  if (!dir) return std::nullopt;
  if (namePattern.empty()) return search;  // a folder name with a trailing separator finds nothing

  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!matchesDosWildcard(namePattern, fromUtf8(name))) continue;
    search.entries.push_back(describe(search.folder, name));
  }
  std::sort(search.entries.begin(), search.entries.end(),
            [](const AcfsFindData& a, const AcfsFindData& b) { return lessIgnoringCase(a.name, b.name); });
  if (!isRootFolder(search.folder, drives)) {
    std::vector<AcfsFindData> dots;
    for (const wchar_t* dotName : {L".", L".."}) {
      if (matchesDosWildcard(namePattern, dotName)) dots.push_back({dotName, true, 0});
    }
    search.entries.insert(search.entries.begin(), dots.begin(), dots.end());
  }
  return search;
}

std::optional<FolderSearch> searchFolder(std::wstring_view pattern, const PlatformSettings& settings) {
  std::optional<FolderSearch> search = searchFolder(pattern, settings.drives);
  if (search && !isWithinConfinement(search->folder, settings)) return std::nullopt;
  return search;
}

}  // namespace zyn::platform
