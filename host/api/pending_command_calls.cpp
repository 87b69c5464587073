// acedCommandS until the command processor exists: every call fails the LISP call in progress
// with a message, so that nothing pretends to have drawn. Delete this file when the editor's
// command processor provides acedCommandS.
#include "acedads.h"
#include "acedcmd.h"

int acedCommandS(int, ...) {
  acdbFail(L"the command processor is not available yet");
  return RTERROR;
}
