// Sending input to the host's command processor from a module.
#pragma once

#include "adsdef.h"

// Sends tokens to the command processor as if typed: (type, value) pairs ended by RTNONE.
// RTSTR takes a const ACHAR* (a command name, an option, "" for Enter), RTPOINT and RT3DPOINT a
// const ads_real*, RTREAL a double, RTSHORT an int. A command may span several calls.
// RTNORM when the tokens were taken, RTERROR or RTCAN otherwise.
int acedCommandS(int rtype, ...);
