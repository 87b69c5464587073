// The module's entry point: the host drives the module only through these messages.
#include "frame/command_group.h"
#include "frame/host_services.h"
#include "frame/lisp_calls.h"
#include "lisp/entities/entities_functions.h"
#include "rxregsvc.h"
#include "zyn3_export.h"

namespace zyn::frame {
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
  entities::lsp_getlyr(nullptr);
  registerLispFunctions();
}

}  // namespace
}  // namespace zyn::frame

// Nothing is reported back: every step's failure stays with the module.
extern "C" ZYN3_EXPORT AcRx::AppRetCode acrxEntryPoint(
    AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      zyn::frame::initApplication(appId);
      break;
    case AcRx::kUnloadAppMsg:
      zyn::frame::removeCommandGroup();
      break;
    case AcRx::kLoadDwgMsg:
      zyn::frame::loadDrawing();
      break;
    case AcRx::kInvkSubrMsg:
      zyn::frame::dispatchLispCall();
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
