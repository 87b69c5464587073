// Converting points and displacements between the host's coordinate systems.
#pragma once

#include "adsdef.h"

// from and to: an RTSHORT node of RTWCS (0), RTUCS (1) or RTDCS (2), or an RTENAME node naming
// an entity (its own coordinate system: the one of its extrusion direction, or the WCS for
// entities that keep world points). disp non-zero converts a displacement, which ignores the
// systems' origins. RTNORM, or RTERROR for a bad node or an erased entity.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
