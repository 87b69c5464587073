// Host-internal view of the runtime: what the dynamic linker recorded, the command groups, and
// test hooks on the system registry. Each host has a runtime of its own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "api/command_registry.h"
#include "rxregsvc.h"

namespace zyn {

// What a module asked of the dynamic linker, by its application id (the packet of its messages).
struct AppRegistration {
  bool unlocked = false;  // unlockApplication: it may be unloaded
  bool mdiAware = false;  // registerAppMDIAware (registerAppNotMDIAware clears it)
};

// The registry's entries by key: the dynamic linker and the command stack, unless a test took
// one away.
class SystemRegistry : public AcRxDictionary {
 public:
  AcRxObject* at(const ACHAR* key) const override;
  std::map<std::wstring, AcRxObject*> entries;
};

struct CommandGroup {
  std::wstring name;
  std::vector<RegisteredCommand> commands;
};

// The runtime of one host: its system registry with the dynamic linker and the command stack,
// what modules asked of the linker, and the command groups they registered.
struct Runtime {
  Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // Back to a fresh runtime: the registry's own entries in place, no registered commands, no
  // application records.
  void reset();

  AcRxDynamicLinker linker;
  AcEdCommandStack commandStack;
  SystemRegistry registry;
  std::map<const void*, AppRegistration> apps;
  std::vector<CommandGroup> groups;  // in the order they were made; searched from the last
};

// The current host's records of a module.
AppRegistration appRegistration(const void* appId);

// Puts entry under key in the current host's system registry (null removes the key) and returns
// what was there, so that a test can take the dynamic linker or the command stack away and put
// it back.
AcRxObject* replaceSystemRegistryEntry(const ACHAR* key, AcRxObject* entry);

}  // namespace zyn
