// File lookup along the current folder and the support path.
#include "platform/find_file.h"

#include <sys/stat.h>

#include <vector>

#include "platform/file_guards.h"
#include "platform/paths.h"
#include "platform/utf8.h"

namespace zyn::platform {

namespace {

bool exists(const std::string& host) {
  struct stat st;
  return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

// The folders searched for a relative name, in order, on this machine.
std::vector<std::string> searchFolders(const PlatformSettings& settings) {
  std::vector<std::string> folders{toHostPath(L".", settings.drives)};
  for (const std::string& entry : settings.support) {
    if (entry.empty()) continue;
    std::string folder = toHostPath(fromUtf8(entry), settings.drives);
    if (!folder.empty()) folders.push_back(folder);
  }
  return folders;
}

// The file on this machine, or "".
std::string locate(std::wstring_view name, const PlatformSettings& settings) {
  if (isAbsoluteModulePath(name)) {
    std::string host = toHostPath(name, settings.drives);
    return exists(host) ? host : std::string();
  }
  for (const std::string& folder : searchFolders(settings)) {
    // The folder is a path of this machine from its root, so it maps to itself; the name's own
    // components are resolved below it with letter case ignored.
    std::wstring candidate = fromUtf8(folder);
    if (candidate.empty() || candidate.back() != L'/') candidate += L'/';
    candidate += name;
    std::string host = toHostPath(candidate, settings.drives);
    if (exists(host)) return host;
  }
  return {};
}

}  // namespace

std::string findFile(std::wstring_view moduleName, const PlatformSettings& settings) {
  if (moduleName.empty()) return {};
  std::string found = locate(moduleName, settings);
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  return isWithinConfinement(found, settings) ? found : std::string();
}

}  // namespace zyn::platform
