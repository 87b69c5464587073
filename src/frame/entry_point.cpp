// The module's entry point: the host drives the module only through these messages.
#include "frame/command_group.h"
#include "frame/host_services.h"
#include "frame/lisp_calls.h"
#include "lisp/entities/entities_functions.h"
#include "rxregsvc.h"
#include "zyn3_export.h"

namespace {

void initApplication(void* appId) {
  if (AcRxDynamicLinker* linker = findDynamicLinker()) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  addCommandGroup();
}

void loadDrawing() {
  // The layer definitions are read again for every drawing; a missing file is not fatal here.
  lsp_getlyr(nullptr);
  registerLispFunctions();
}

}  // namespace

// Nothing is reported back: every step's failure stays with the module.
extern "C" ZYN3_EXPORT AcRx::AppRetCode acrxEntryPoint(
    AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      initApplication(appId);
      break;
    case AcRx::kUnloadAppMsg:
      removeCommandGroup();
      break;
    case AcRx::kLoadDwgMsg:
      loadDrawing();
      break;
    case AcRx::kInvkSubrMsg:
      dispatchLispCall();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// The version of the host's programming interface the module was built for (25.0).
extern "C" ZYN3_EXPORT int acrxGetApiVersion() {
  return 0x190000;
}
