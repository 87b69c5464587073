// Atomic file replacement through a uniquely named temporary file in the target's folder.
#include "platform/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/platform_settings.h"

namespace zyn::platform {

namespace {

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link points to, so that the link stays a link.
std::string resolveLink(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved = real;
  std::free(real);
  return resolved;
}

// A start of the temporary name that keeps the whole name within the system's limit, cut
// before a UTF-8 continuation byte never inside a character.
std::string shortenedName(const std::string& name, size_t room) {
  if (name.size() <= room) return name;
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::string uniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char buf[64];
  std::snprintf(buf, sizeof buf, ".%ld-%u-%08llx.tmp", static_cast<long>(::getpid()), counter++,
                static_cast<unsigned long long>(random() & 0xFFFFFFFFu));
  return buf;
}

// Makes the folder's entries (a rename into it) durable; 0 or the error. A file system that
// cannot sync a folder at all (EINVAL) has nothing more to give and is not a failure.
int syncFolder(const std::string& folder, const ReplacementFaults& faults) {
  if (faults.failFolderSync) return EIO;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = (::fsync(fd) == 0 || errno == EINVAL) ? 0 : errno;
  ::close(fd);
  return err;
}

// Copies up to count bytes from the input at *from (moved on) to the output's position (moved on
// too); 0 or the error, *readFailed telling which side it came from. The kernel copies between
// the files where it can; a file system that cannot (another one, or none that supports it) gets
// large blocks read and written instead.
int copyFileBytes(int in, off_t* from, int out, std::uint64_t count, std::uint64_t* copied, bool* readFailed) {
  constexpr std::size_t kStep = std::size_t(1) << 30;
  // A stream open only for writing gives the kernel's copy a bad descriptor on either side.
  const int inFlags = ::fcntl(in, F_GETFL);
  if (inFlags < 0 || (inFlags & O_ACCMODE) == O_WRONLY) {
    *readFailed = true;
    return inFlags < 0 ? errno : EBADF;
  }
  // The kernel's copy moves whole pages well, but bytes that land at another offset within the
  // page than they start at (a library whose entries grew by one) go faster through large blocks.
  const off_t to = ::lseek(out, 0, SEEK_CUR);
  const long page = ::sysconf(_SC_PAGESIZE);
  bool kernelCopies = to >= 0 && page > 0 && *from % page == to % page;
  std::vector<char> block;
  if (!kernelCopies) block.resize(std::size_t(1) << 20);
  while (*copied < count) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(count - *copied, kStep));
    if (kernelCopies) {
      const ssize_t n = ::copy_file_range(in, from, out, nullptr, want, 0);
      if (n > 0) {
        *copied += static_cast<std::uint64_t>(n);
        continue;
      }
      if (n == 0) return 0;
      if (errno == EINTR) continue;
      if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) return errno;
      kernelCopies = false;
      block.resize(std::size_t(1) << 20);
    }
    const ssize_t got = ::pread(in, block.data(), std::min(want, block.size()), *from);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *readFailed = true;
      return errno;
    }
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, block.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return errno;
      done += put;
    }
    *from += got;
    *copied += static_cast<std::uint64_t>(got);
  }
  return 0;
}

}  // namespace

FileReplacement::FileReplacement(const PlatformSettings& settings) : faults_(settings.replacementFaults) {}

FileReplacement::~FileReplacement() { abort(); }

bool FileReplacement::fail(const std::string& what, int err) {
  error_ = what + " " + (temp_.empty() ? target_ : temp_) + ": " + std::strerror(err);
  abort();
  errno = err;
  return false;
}

bool FileReplacement::open(const std::string& targetHostPath, mode_t newFileMode) {
  abort();
  error_.clear();
  writeCalls_ = 0;
  target_ = resolveLink(targetHostPath);
  while (target_.size() > 1 && target_.back() == '/') target_.pop_back();
  if (target_.empty()) return fail("cannot replace", ENOENT);

  bool targetExists = false;
  mode_t targetMode = 0;
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail("cannot replace the folder", EISDIR);
    // Read-only is the owner's write bit, checked here because the system lets root write anyway.
    if ((st.st_mode & S_IWUSR) == 0) return fail("cannot replace the read-only file", EACCES);
    targetExists = true;
    targetMode = st.st_mode & 07777;
  }
  std::string folder = folderOf(target_);
  std::string stem = "." + shortenedName(nameOf(target_), NAME_MAX - 64);
  if (faults().failCreate) return fail("cannot create a temporary file beside", EIO);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = folder + "/" + stem + uniqueSuffix();
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fail("cannot create a temporary file beside", errno);
    }
    temp_ = candidate;
    // An existing target's permissions pass to its replacement; a new file gets the umask's.
    if (targetExists) ::fchmod(fd, targetMode);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      int err = errno;
      ::close(fd);
      return fail("cannot write", err);
    }
    return true;
  }
  return fail("cannot create a temporary file beside", EEXIST);
}

bool FileReplacement::write(const void* data, std::size_t size) {
  if (!file_) {
    errno = EBADF;
    return false;
  }
  ++writeCalls_;
  if (faults().failingWrite != 0 && writeCalls_ == faults().failingWrite) return fail("cannot write", EIO);
  if (size == 0) return true;
  if (std::fwrite(data, 1, size, file_) != size) return fail("cannot write", errno ? errno : EIO);
  return true;
}

bool FileReplacement::appendFrom(std::FILE* source, std::uint64_t count, std::uint64_t* copied) {
  *copied = 0;
  if (!file_ || !source) {
    errno = EBADF;
    return false;
  }
  ++writeCalls_;
  if (faults().failingWrite != 0 && writeCalls_ == faults().failingWrite) return fail("cannot write", EIO);
  // What the stream still holds goes first, so that the kernel's copy lands behind it.
  if (std::fflush(file_) != 0) return fail("cannot write", errno);
  off_t from = ::ftello(source);
  if (from < 0) return fail("cannot read the file copied into", errno);
  bool readFailed = false;
  if (int err = copyFileBytes(::fileno(source), &from, ::fileno(file_), count, copied, &readFailed); err != 0)
    return fail(readFailed ? "cannot read the file copied into" : "cannot write", err);
  // The source stream drops what it had buffered and goes on behind the copied bytes.
  if (::fseeko(source, from, SEEK_SET) != 0) return fail("cannot read the file copied into", errno);
  return true;
}

bool FileReplacement::commit() {
  if (!file_) {
    errno = EBADF;
    return false;
  }
  if (std::fflush(file_) != 0) return fail("cannot write", errno);
  if (::fsync(::fileno(file_)) != 0) return fail("cannot flush", errno);
  if (faults().failFlush) return fail("cannot flush", EIO);
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) return fail("cannot close", errno);
  if (faults().failClose) return fail("cannot close", EIO);
  if (faults().failRename) return fail("cannot rename over the target", EIO);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail("cannot rename over the target", errno);
  temp_.clear();
  std::string folder = folderOf(target_);
  if (int err = syncFolder(folder, faults()); err != 0) {
    // The rename is done and stays: the new content is what a reader sees from now on.
    error_ = "the new content of " + target_ + " is in place, but its folder " + folder +
             " could not be synced, so it may not survive a power failure: " + std::strerror(err);
    errno = err;
    return false;
  }
  return true;
}

void FileReplacement::abort() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace zyn::platform
