// The table of the module's external LISP functions: the function code of a name is its index.
#pragma once

#include "adsdef.h"
#include "frame/lisp_handler.h"

namespace zyn::frame {

struct LispFunction {
  const ACHAR* name;
  LispHandler handler;
};

inline constexpr int kLispFunctionCount = 102;

// Read-only; one handler may stand in more than one record.
extern const LispFunction kLispFunctions[kLispFunctionCount];

}  // namespace zyn::frame
