// What the platform layer is told of the host it serves: the drive map, the system code page,
// the support path, the faults file replacement is made to meet and an optional confining root.
// The host makes one from its options when it starts and hands it to every platform call that
// needs it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/replacement_faults.h"

namespace zyn::platform {

// Drive letters and their folders on this machine, in the order they were given.
using DriveList = std::vector<std::pair<char, std::string>>;

struct PlatformSettings {
  DriveList drives;
  std::string codepage = "GBK";         // the system code page of narrow text
  std::vector<std::string> support;     // support path entries, as given (host or Windows form)
  ReplacementFaults replacementFaults;  // none unless a test sets some
  // When set, a folder of this machine outside which no file call reaches: a path that maps
  // elsewhere, also through a symbolic link, names no place (ENOENT). For fuzzing and tests.
  std::string confinedRoot;
};

}  // namespace zyn::platform
