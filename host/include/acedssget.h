// Selecting entities into a new selection set, and snapping points to entities.
#pragma once

#include "adsdef.h"

// Makes a selection set of the entities that the mode chooses and the filter passes:
//   "W" pt1 pt2   wholly inside the window of the two corners (ads_point, UCS)
//   "C" pt1 pt2   inside the window or crossing its edges
//   "F" pt1       crossed by the fence whose points are the chain pt1 (RTPOINT/RT3DPOINT nodes)
//   "WP" pt1      wholly inside the polygon of the chain pt1     "CP" pt1  inside or crossing it
//   "X"           every entity of the drawing       "L"  the last entity    "P"  the previous set
//   null, pt1     the entity at the point pt1 (within the pick box)
//   null, null    the person chooses at "Select objects:" from the input
// A leading "_" is allowed and case does not matter. The filter is a chain of nodes whose types
// are group codes (RTDXF0 for 0), with -4 operators and -3 applications. RTNORM with the new set
// in ss; RTERROR when nothing was chosen, the mode is unknown or the filter is malformed; RTCAN
// when the person cancelled.
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);

// The point that the object snap modes ("end", "mid", "cen", "int", "per", "nea", comma lists,
// each with an optional leading "_") find for pt (UCS) within the aperture box: RTNORM and the
// point in result (UCS), or RTERROR when none is found or a mode is unknown.
int acedOsnap(const ads_point pt, const ACHAR* mode, ads_point result);
