// Test hook of the atomic file replacement: makes a chosen step fail as a full disk or a failing
// device would. Each failure is reported as that step's own would be, with EIO.
// A replacement takes the faults of the settings it is made with.
#pragma once

#include <cstddef>

namespace zyn::platform {

struct ReplacementFaults {
  std::size_t failingWrite = 0;  // the write call (1 for the first of each replacement) that fails; 0 none
  bool failFlush = false;        // the flush to the disk at commit fails
  bool failRename = false;       // the rename over the target fails
  bool failCreate = false;       // creating the temporary file fails
  bool failClose = false;        // closing the temporary file at commit fails
  bool failFolderSync = false;   // syncing the target's folder after the rename fails
};

}  // namespace zyn::platform
