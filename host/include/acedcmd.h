// Sending input to the host's command processor from a module.
#pragma once

#include "adsdef.h"

// Sends tokens to the command processor as if typed: (type, value) pairs ended by RTNONE.
// RTSTR takes a const ACHAR* (a command name, an option, "" for Enter), RTPOINT and RT3DPOINT a
// const ads_real*, RTREAL a double, RTSHORT and RTLONG an int, RTENAME and RTPICKS a const
// int64_t* (an ads_name). A command may span several calls: one left waiting for input takes
// the tokens of the next call. RTNORM when every token was taken; RTERROR when the processor
// refused one (an unknown command, a bad option), which ends the command; RTCAN when the
// command was cancelled.
int acedCommandS(int rtype, ...);

// The callback of acedCommandC: called with its data pointer once the current LISP call or
// command function has returned, while the command it started wants more input. It returns 0.
typedef int (*AcEdCommandCallbackFn)(void* pReturnFnParms);

// Sends tokens as acedCommandS does and returns at once; the host calls the callback with
// data when the command wants input. The callback may call acedCommandC again to send the
// next tokens (and be called again); one that sends nothing leaves the command to the user.
int acedCommandC(AcEdCommandCallbackFn pCallback, void* pReturnFnParms, int rtype, ...);
// True inside a callback that is called because its command was cancelled.
bool acedCmdCWasCancelled();
// Asks that the callback registered last be called also when its command is cancelled, so that
// it can release its data (acedCmdCWasCancelled is then true).
void acedCallBackOnCancel();
