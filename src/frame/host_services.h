// The host's runtime services the frame needs, found through the system registry.
#pragma once

class AcRxDynamicLinker;
class AcEdCommandStack;

namespace zyn::frame {

// The registry's "DynamicLinker" entry, or null when it is missing or of another class.
AcRxDynamicLinker* findDynamicLinker();
// The registry's "ACAD_REGISTERED_COMMANDS" entry, or null when missing or of another class.
AcEdCommandStack* findCommandStack();

}  // namespace zyn::frame
