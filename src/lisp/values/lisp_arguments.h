// Reading the argument types the string functions accept.
#pragma once

#include "adsdef.h"

// The wide text of an RTSTR node, or null when the node is missing or of another type.
const ACHAR* stringArgument(const resbuf* node);

// An RTSHORT as it is, or an RTREAL truncated toward zero (clamped to the int range); false for
// a missing node or any other type.
bool integerArgument(const resbuf* node, int* value);
