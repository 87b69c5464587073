// The host's screen services: vectors drawn over the drawing, highlighting, the status area,
// and reading the pointing device and the keyboard directly.
#pragma once

#include "adsdef.h"

// A vector between two points of the UCS in colour `color` (a colour number); -1 draws in XOR
// ink, so that drawing the same vector again erases it. hl non-zero draws it highlighted.
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);
// Text in a box of the screen: -2 the status area, -1 the mode line, 0 and up the menu boxes;
// a box below -2 restores them all.
int acedGrText(int box, const ACHAR* text, int hl);
// With ent null the whole view is drawn again (vectors of acedGrDraw go). With an entity: mode
// 1 shows it, 2 hides it, 3 highlights it, 4 takes the highlight off.
int acedRedraw(const ads_name ent, int mode);
// One event of the input: *type 2 a key (RTSHORT code), 3 a pick (RT3DPOINT), 5 the cursor
// moved (RT3DPOINT; only with track non-zero), 6 a button (RTSHORT number). RTNORM, or RTCAN.
int acedGrRead(int track, int* type, resbuf* result);
