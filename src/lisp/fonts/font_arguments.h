// Reading the arguments of the font functions.
#pragma once

#include "adsdef.h"

// The wide text of an RTSTR node, or null when the node is missing or of another type.
const ACHAR* fontStringArgument(const resbuf* node);
// An RTREAL or RTSHORT as a real; false for a missing node or any other type.
bool fontNumberArgument(const resbuf* node, double* value);
// An RT3DPOINT, or an RTPOINT with z 0; false for a missing node or any other type.
bool fontPointArgument(const resbuf* node, ads_point value);
