// Selection sets of the host: named sets of entities that live until freed.
#pragma once

#include "adsdef.h"

// Adds ent to the set ss and gives the set's name in result. With ent null an empty set is
// made; with ss null a new set holding ent. RTNORM, or RTERROR for an erased or bad entity or
// an unknown set.
int acedSSAdd(const ads_name ent, const ads_name ss, ads_name result);
// Removes ent from ss: RTNORM, or RTERROR when it is not a member.
int acedSSDel(const ads_name ent, const ads_name ss);
// RTNORM when ent is a member of ss, RTERROR otherwise.
int acedSSMemb(const ads_name ent, const ads_name ss);
// The number of members: RTNORM and *len, or RTERROR for an unknown set.
int acedSSLength(const ads_name ss, int32_t* len);
// The member at index (from 0, in the order they were added): RTNORM, or RTERROR.
int acedSSName(const ads_name ss, int32_t index, ads_name entres);
// Frees the set; its name is no longer valid. RTNORM, or RTERROR for an unknown set.
int acedSSFree(const ads_name ss);
