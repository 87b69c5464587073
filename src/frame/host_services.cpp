// Registry lookups that accept an entry only when its class descriptor is the one expected.
#include "frame/host_services.h"

#include "rxregsvc.h"

namespace zyn::frame {

namespace {

AcRxObject* registryEntryOfClass(const ACHAR* key, const AcRxClass* expected) {
  AcRxDictionary* registry = acrxSysRegistry();
  if (registry == nullptr) return nullptr;
  AcRxObject* entry = registry->at(key);
  if (entry == nullptr || entry->isA() != expected) return nullptr;
  return entry;
}

}  // namespace

AcRxDynamicLinker* findDynamicLinker() {
  return static_cast<AcRxDynamicLinker*>(
      registryEntryOfClass(L"DynamicLinker", AcRxDynamicLinker::desc()));
}

AcEdCommandStack* findCommandStack() {
  return static_cast<AcEdCommandStack*>(
      registryEntryOfClass(L"ACAD_REGISTERED_COMMANDS", AcEdCommandStack::desc()));
}

}  // namespace zyn::frame
