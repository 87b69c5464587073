// The product-folder lookup is not built yet: every call fails loudly and finds no folder.
// Delete this file once zynpath has its real body.
#include "zynpath.h"

#include "frame/pending_function.h"

bool zynpath(char, wchar_t* folder) {
  reportNotAvailable(L"zynpath");
  if (folder != nullptr) folder[0] = L'\0';
  return false;
}
