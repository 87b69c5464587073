// The greeting: proof that the module is loaded and its names are registered.
#include "acedads.h"
#include "acutads.h"
#include "frame/frame_functions.h"
#include "zynpath.h"

namespace zyn::frame {

int lsp_Hello(resbuf*) {
  acutPrintf(L"\nHello!");
  acedRetVoid();
  return RTNORM;
}

void helloCommand() {
  wchar_t root[260] = L"";
  // On failure zynpath leaves the empty string in the buffer: the greeting names no folder.
  zynpath(0, root);
  acutPrintf(L"\nHello: %s!", root);
}

}  // namespace zyn::frame
