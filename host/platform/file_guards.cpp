// Name, read-only and confinement checks of the file calls.
#include "platform/file_guards.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace zyn::platform {

namespace fs = std::filesystem;

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isForbiddenInName(wchar_t c) {
  return c == L'?' || c == L'*' || c == L':' || c == L'<' || c == L'>' || c == L'|' || c == L'"';
}

std::string lexicallyNormal(const std::string& path) {
  std::string s = fs::path(path).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool isUnder(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

}  // namespace

bool holdsWindowsNames(std::wstring_view path) {
  if (path.size() >= 2 && path[1] == L':' &&
      ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')))
    path.remove_prefix(2);
  for (wchar_t c : path) {
    if (isSeparator(c)) continue;
    if (isForbiddenInName(c)) return false;
  }
  return true;
}

bool isReadOnlyFile(const std::string& hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return false;
  return !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

std::string resolvedHostPath(const std::string& hostPath) {
  std::string path = lexicallyNormal(hostPath);
  std::string rest;
  // Walk up to the deepest part that exists; what lies below it cannot hold a link yet.
  while (true) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string resolved = real;
      std::free(real);
      return lexicallyNormal(rest.empty() ? resolved : resolved + "/" + rest);
    }
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || path == "/") return lexicallyNormal(hostPath);
    std::string last = path.substr(slash + 1);
    rest = rest.empty() ? last : last + "/" + rest;
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
}

bool isWithinConfinement(const std::string& hostPath, const PlatformSettings& settings) {
  if (settings.confinedRoot.empty()) return true;
  if (hostPath.empty() || hostPath[0] != '/') return false;
  // The resolved form catches a link inside the root that leads out of it.
  return isUnder(resolvedHostPath(hostPath), resolvedHostPath(settings.confinedRoot));
}

bool refuseFileCall(int err, const std::string& message, std::string* error) {
  if (error) *error = message;
  errno = err;
  return false;
}

}  // namespace zyn::platform
