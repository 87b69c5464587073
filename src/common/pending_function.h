// The one way a function whose family is not built yet answers a call: it fails loudly.
#pragma once

#include "adsdef.h"

namespace zyn::common {

// Fails the call in progress with "not available yet: NAME" (outside a LISP call the host writes
// the line to the transcript).
void reportNotAvailable(const ACHAR* name);

// reportNotAvailable, then RTERROR: the whole body of a pending LISP handler.
int failNotAvailable(const ACHAR* lispName);

}  // namespace zyn::common
