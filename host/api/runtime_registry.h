// Host-internal view of the runtime: what the dynamic linker recorded, and test hooks on the
// system registry.
#pragma once

#include "rxregsvc.h"

namespace zyn {

// What a module asked of the dynamic linker, by its application id (the packet of its messages).
struct AppRegistration {
  bool unlocked = false;  // unlockApplication: it may be unloaded
  bool mdiAware = false;  // registerAppMDIAware (registerAppNotMDIAware clears it)
};
AppRegistration appRegistration(const void* appId);

// Puts entry under key in the system registry (null removes the key) and returns what was
// there, so that a test can take the dynamic linker or the command stack away and put it back.
AcRxObject* replaceSystemRegistryEntry(const ACHAR* key, AcRxObject* entry);

// A fresh runtime: the registry's own entries back in place, no registered commands, no
// application records. The runtime is process-wide, as the host's is; a new Host starts it over.
void resetRuntime();

}  // namespace zyn
