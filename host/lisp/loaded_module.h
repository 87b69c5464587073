// A module the host loaded: the library, its entry point, and whether it was unloaded. LISP's
// external functions belong to one.
#pragma once

#include <string>

#include "rxdefs.h"

namespace zyn {

struct LoadedModule {
  std::string path;       // as resolved on this machine
  std::string name;       // file name as arxload lists it
  void* handle = nullptr;
  AcRx::AppRetCode (*entry)(AcRx::AppMsgCode, void*) = nullptr;
  bool unloaded = false;
  void* appId() { return this; }
};

}  // namespace zyn
