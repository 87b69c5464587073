// The host's input services for points, distances, angles, entities and dragging. Each honours
// the acedInitGet of the request (control bits and keywords) and returns RTNORM, RTNONE for
// Enter, RTKWORD for a keyword (read it with acedGetInput), RTCAN when cancelled, or RTERROR.
// Points are in the UCS; picked points are moved by the running object snaps (osmode).
#pragma once

#include "adsdef.h"

// A point; with pt non-null a rubber band runs from pt to the cursor.
int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result);
// The other corner of a rectangle from pt (required), drawn as a rubber band while asked.
int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result);
// A distance: a number, or a second point (the first asked for when pt is null).
int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result);
// An angle in radians: a number in the angle units, or a point seen from pt (the first point
// asked for when pt is null), measured from the base angle counter-clockwise.
int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result);
// An entity picked: the nearest one within the pick box around the picked point. RTERROR when
// the pick finds nothing.
int acedEntSel(const ACHAR* prompt, ads_name entres, ads_point ptres);
// Drags a selection set: for each cursor position scnf is called with the point and fills the
// matrix of the preview; a pick or a typed point ends the drag and is given in p.
int acedDragGen(const ads_name ss, const ACHAR* pmt, int cursor, int (*scnf)(ads_point pt, ads_matrix mt),
                ads_point p);
