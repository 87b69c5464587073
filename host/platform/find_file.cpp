// acedFindFile: an absolute name as it is, else the current folder and then the support path.
#include <sys/stat.h>

#include <cwchar>
#include <string>
#include <vector>

#include "acedads.h"
#include "api/host.h"
#include "platform/paths.h"
#include "platform/utf8.h"

namespace {

bool exists(const std::string& host) {
  struct stat st;
  return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

// The folders searched for a relative name, in order, on this machine.
std::vector<std::string> searchFolders() {
  std::vector<std::string> folders{zyn::platform::toHostPath(L".")};
  if (zyn::Host* host = zyn::Host::current()) {
    for (const std::string& entry : host->options().support) {
      if (entry.empty()) continue;
      std::string folder = zyn::platform::toHostPath(zyn::fromUtf8(entry));
      if (!folder.empty()) folders.push_back(folder);
    }
  }
  return folders;
}

// The file on this machine, or "".
std::string locate(std::wstring_view name) {
  if (zyn::platform::isAbsoluteModulePath(name)) {
    std::string host = zyn::platform::toHostPath(name);
    return exists(host) ? host : std::string();
  }
  for (const std::string& folder : searchFolders()) {
    // The folder is a path of this machine from its root, so it maps to itself; the name's own
    // components are resolved below it with letter case ignored.
    std::wstring candidate = zyn::fromUtf8(folder);
    if (candidate.empty() || candidate.back() != L'/') candidate += L'/';
    candidate += name;
    std::string host = zyn::platform::toHostPath(candidate);
    if (exists(host)) return host;
  }
  return {};
}

}  // namespace

int acedFindFile(const ACHAR* fname, ACHAR* result, size_t bufLen) {
  if (!fname || !*fname || !result || bufLen == 0) return RTERROR;
  std::string found = locate(fname);
  if (found.empty()) return RTERROR;
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  std::wstring answer = zyn::platform::toWindowsPath(found);
  if (answer.size() + 1 > bufLen) return RTERROR;
  std::wmemcpy(result, answer.c_str(), answer.size() + 1);
  return RTNORM;
}
