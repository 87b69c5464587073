// Registration and dispatch of the module's external LISP functions.
#include "frame/lisp_calls.h"

#include "acedads.h"
#include "acutads.h"
#include "common/result_buffer_ptr.h"
#include "frame/function_table.h"

namespace zyn::frame {

int registerLispFunctions() {
  for (int code = 0; code < kLispFunctionCount; ++code) {
    if (acedDefun(kLispFunctions[code].name, static_cast<short>(code)) == 0) return RTERROR;
  }
  return RTNORM;
}

int dispatchLispCall() {
  const int code = acedGetFunCode();
  if (code < 0 || code >= kLispFunctionCount) {
    // No chain is fetched: nothing of this call belongs to the module.
    acdbFail(L"Received nonexistent function code.");
    return RTERROR;
  }
  const zyn::common::ResbufPtr args(acedGetArgs());
  return kLispFunctions[code].handler(args.get());
}

}  // namespace zyn::frame
