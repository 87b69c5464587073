// Converting points and directions between the current user coordinate system and the world.
#pragma once

#include "adsdef.h"

// q = p converted; with vec true p is a direction (the systems' origins left out). False when
// the host cannot convert.
bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec);
bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec);
