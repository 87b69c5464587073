// Host-internal view of the commands modules registered with the command stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rxregsvc.h"

namespace zyn {

struct RegisteredCommand {
  std::wstring group;
  std::wstring globalName;
  std::wstring localName;
  int flags = 0;  // ACRX_CMD_MODAL, ACRX_CMD_TRANSPARENT, ...
  AcRxFunctionPtr function = nullptr;
};

struct Runtime;

// The command a name calls: its global or local name in any letter case, or "_" and its
// global name. The group registered last is searched first, as the host's stack is. Without a
// runtime, the current host's.
std::optional<RegisteredCommand> lookupRegisteredCommand(const Runtime& runtime, std::wstring_view name);
std::optional<RegisteredCommand> lookupRegisteredCommand(std::wstring_view name);
// The same, only its function (null when no registered command has that name).
AcRxFunctionPtr findRegisteredCommand(std::wstring_view name);
// Every registered command, in search order.
std::vector<RegisteredCommand> registeredCommands();

}  // namespace zyn
