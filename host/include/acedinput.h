// The host's input services for text answers: keywords, strings, integers and reals, and the
// break key. Each returns RTNORM with the answer, RTNONE for Enter where Enter is allowed,
// RTKWORD for a keyword (read it with acedGetInput), or RTCAN when the request was cancelled.
#pragma once

#include <cstddef>

#include "adsdef.h"

// Control bits (RSG_...) and keywords for the next input request only. Keywords are separated
// by spaces; capitals mark the abbreviation ("eXit" answers to x and exit), "LTYPE,LT" gives it
// explicitly, and keywords after "_" are the global names returned for the local ones before.
int acedInitGet(int val, const ACHAR* kwl);

// A string; spaces end it unless cronly is non-zero. Enter gives the empty string.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen);
// A keyword of the last acedInitGet: RTNORM with the keyword as it was given there.
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen);
// The keyword (or arbitrary text) of the last request that returned RTKWORD.
int acedGetInput(ACHAR* str, size_t bufLen);
int acedGetInt(const ACHAR* prompt, int* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);

// Non-zero once after the input met a break.
int acedUsrBrk();
