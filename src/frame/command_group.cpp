// Adds and removes the command group through the host's command stack.
#include "frame/command_group.h"

#include "frame/frame_functions.h"
#include "frame/host_services.h"
#include "rxregsvc.h"

namespace zyn::frame {

namespace {

constexpr const ACHAR* kGroupName = L"KxR14ccc";

struct CommandRecord {
  const ACHAR* globalName;
  const ACHAR* localName;
  AcRxFunctionPtr function;
};

constexpr CommandRecord kCommands[] = {
    {L"Hello", L"Hello", helloCommand},
};

}  // namespace

void addCommandGroup() {
  AcEdCommandStack* stack = findCommandStack();
  if (stack == nullptr) return;
  for (const CommandRecord& command : kCommands) {
    // A refusal leaves the group without that command; the module goes on as it is.
    stack->addCommand(kGroupName, command.globalName, command.localName, ACRX_CMD_MODAL,
                      command.function, nullptr, -1, AcRxResourceInstance::empty(), nullptr);
  }
}

void removeCommandGroup() {
  AcEdCommandStack* stack = findCommandStack();
  if (stack == nullptr) return;
  stack->removeGroup(kGroupName);
}

}  // namespace zyn::frame
