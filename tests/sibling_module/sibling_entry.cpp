// The sibling module's entry point: its LISP names for every drawing, its command group, and
// the dispatch of its calls.
#include "acedads.h"
#include "acutads.h"
#include "rxregsvc.h"
#include "sibling.h"

namespace {

constexpr const ACHAR* kGroupName = L"ZynSiblingTk";

AcEdCommandStack* commandStack() {
  AcRxDictionary* registry = acrxSysRegistry();
  if (registry == nullptr) return nullptr;
  AcRxObject* entry = registry->at(L"ACAD_REGISTERED_COMMANDS");
  if (entry == nullptr || entry->isA() != AcEdCommandStack::desc()) return nullptr;
  return static_cast<AcEdCommandStack*>(entry);
}

void registerFunctions() {
  for (int code = 0; code < sibling::kFunctionCount; ++code) acedDefun(sibling::kFunctionNames[code], static_cast<short>(code));
  for (int code = 0; code < sibling::kSelectionFunctionCount; ++code)
    acedDefun(sibling::kSelectionFunctionNames[code], static_cast<short>(sibling::kFunctionCount + code));
  for (int code = 0; code < sibling::kDataFunctionCount; ++code)
    acedDefun(sibling::kDataFunctionNames[code],
              static_cast<short>(sibling::kFunctionCount + sibling::kSelectionFunctionCount + code));
}

int dispatch() {
  const int code = acedGetFunCode();
  const int selectionStart = sibling::kFunctionCount;
  const int dataStart = selectionStart + sibling::kSelectionFunctionCount;
  if (code < 0 || code >= dataStart + sibling::kDataFunctionCount) return RTERROR;
  resbuf* args = acedGetArgs();
  const int status = code < selectionStart ? sibling::callFunction(code, args)
                     : code < dataStart    ? sibling::callSelectionFunction(code - selectionStart, args)
                                           : sibling::callDataFunction(code - dataStart, args);
  if (args != nullptr) acutRelRb(args);
  return status;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      if (AcEdCommandStack* stack = commandStack())
        stack->addCommand(kGroupName, L"TKPOST", L"TKPOST", ACRX_CMD_MODAL, sibling::postCommand);
      if (AcEdCommandStack* stack = commandStack())
        stack->addCommand(kGroupName, L"TKBLOCK", L"TKBLOCK", ACRX_CMD_MODAL, sibling::blockCommand);
      break;
    case AcRx::kUnloadAppMsg:
      if (AcEdCommandStack* stack = commandStack()) stack->removeGroup(kGroupName);
      break;
    case AcRx::kLoadDwgMsg:
      registerFunctions();
      break;
    case AcRx::kInvkSubrMsg:
      dispatch();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return 0x190000; }
