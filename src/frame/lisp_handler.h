// The shape of every external LISP function of the module.
#pragma once

#include "adsdef.h"

namespace zyn::frame {

// A handler gets the head of the call's argument chain (null for a call without arguments),
// which the dispatcher owns and releases after it returns; it answers RTNORM or RTERROR.
using LispHandler = int (*)(resbuf* args);

}  // namespace zyn::frame
