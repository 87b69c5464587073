// Atomic replacement of a file: a temporary file beside the target, renamed over it on commit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/replacement_faults.h"

namespace zyn::platform {

// The target is either replaced as a whole by what was written or stays as it was: every
// failure (creating the temporary file, a write, the flush, the close, the rename) removes the
// temporary file. Destruction without commit aborts. A target that is a symbolic link has the
// file it points to replaced.
//
// After the rename, commit syncs the target's folder, which is what makes the rename itself
// survive a power failure. If that sync fails the new content is in place (the old is gone and
// is not restored) but its durability is not assured: commit reports the failure, saying so.
// The settings' replacement faults, as they are when the replacement is made, apply to it.
struct PlatformSettings;

class FileReplacement {
 public:
  explicit FileReplacement(const PlatformSettings& settings);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the temporary file for the target (a path of this machine). The new file gets the
  // existing target's permissions, or newFileMode (less the umask) when there is no target yet.
  // A read-only target (no owner write bit) is refused with EACCES, as Windows refuses it.
  bool open(const std::string& targetHostPath, mode_t newFileMode = 0666);
  // Appends bytes; a failure aborts the replacement.
  bool write(const void* data, std::size_t size);
  // Appends up to count bytes of an open file from its position, as one write, by a copy in the
  // kernel where it can; the file's position ends behind them. *copied says how many came (fewer
  // when the file ends first). A failing read or write aborts the replacement.
  bool appendFrom(std::FILE* source, std::uint64_t count, std::uint64_t* copied);
  // Flushes the data to the disk, renames the temporary file over the target and syncs the
  // target's folder. False when any step fails; see above for a failing folder sync.
  bool commit();
  // Removes the temporary file; the target stays as it was.
  void abort();

  bool isOpen() const { return file_ != nullptr; }
  const std::string& target() const { return target_; }
  const std::string& temporaryPath() const { return temp_; }
  // What went wrong last, for a message a person can act on.
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& what, int err);
  const ReplacementFaults& faults() const { return faults_; }
  ReplacementFaults faults_;
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  std::size_t writeCalls_ = 0;
  std::string error_;
};

}  // namespace zyn::platform
