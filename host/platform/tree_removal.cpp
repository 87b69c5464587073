// Tree removal on folder handles, so that no component swapped for a link midway redirects it.
#include "platform/tree_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace zyn::platform {

namespace {

bool removeAt(int parent, const std::string& name);

// Every entry of the open folder; the folder handle is closed.
bool emptyFolder(int folder) {
  DIR* dir = ::fdopendir(folder);
  if (!dir) {
    int err = errno;
    ::close(folder);
    errno = err;
    return false;
  }
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  bool allRemoved = true;
  int firstErr = 0;
  for (const std::string& name : names) {
    if (removeAt(::dirfd(dir), name)) continue;
    if (allRemoved) firstErr = errno;
    allRemoved = false;
  }
  ::closedir(dir);
  errno = firstErr;
  return allRemoved;
}

bool removeAt(int parent, const std::string& name) {
  struct stat st;
  if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(parent, name.c_str(), 0) == 0;
  int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  if (!emptyFolder(folder)) return false;
  return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

bool removeEntryWithoutFollowing(const std::string& hostPath) {
  std::string path = hostPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    errno = EINVAL;
    return false;
  }
  int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  bool removed = removeAt(folder, name);
  int err = errno;
  ::close(folder);
  errno = err;
  return removed;
}

}  // namespace zyn::platform
