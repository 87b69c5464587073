// The sibling module's two halves: its registration with the host, and its functions and
// command, which call the toolkit of zyn3_kernal.
#pragma once

#include "adsdef.h"

namespace sibling {

// The LISP names, in the order of their function codes.
extern const ACHAR* const kFunctionNames[];
extern const int kFunctionCount;

// Runs the function of that code on the call's arguments; RTNORM or RTERROR.
int callFunction(int code, const resbuf* args);

// The functions on selection sets, zooms and colours, with codes of their own from 0, which the
// entry point registers after those above.
extern const ACHAR* const kSelectionFunctionNames[];
extern const int kSelectionFunctionCount;
int callSelectionFunction(int code, const resbuf* args);

// The functions of extended data, records, hyperlinks, blocks and groups, registered after the
// others: code 0 here is kFunctionCount there.
extern const ACHAR* const kDataFunctionNames[];
extern const int kDataFunctionCount;
int callDataFunction(int code, const resbuf* args);

// The command TKBLOCK: every entity of the drawing made into an anonymous block, inserted at
// the origin in their place.
void blockCommand();

// The command TKPOST: a line posted to model space, on a layer of its own.
void postCommand();

}  // namespace sibling
