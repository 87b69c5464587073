// Result-buffer and utility services of the host: allocation, the command line, wildcards,
// plane geometry on points and real-to-string conversion.
#pragma once

#include "adsdef.h"
#include "rxdefs.h"

// Result buffers. One allocator serves all of these; a chain is freed with its strings.
resbuf* acutNewRb(int type);
int acutRelRb(resbuf* rb);
// Builds a chain from (type, value) pairs ended by 0. Values: RTREAL/RTANG/RTORINT a double,
// RTPOINT/RT3DPOINT a const ads_real*, RTSHORT an int, RTLONG an int32_t, RTSTR a const ACHAR*,
// RTENAME/RTPICKS a const int64_t[2], RTLB/RTLE/RTDOTE/RTNIL/RTT/RTVOID no value. A DXF group
// code takes the value its range implies. Null on a bad type (nothing leaks).
resbuf* acutBuildList(int rtype, ...);
// A copy of a string in host memory, freed with acdbFree.
Acad::ErrorStatus acutNewString(const ACHAR* input, ACHAR*& output);
ACHAR* acutNewString(const ACHAR* input);
void acdbFree(void* p);
// Copies of what the allocator handed out and has not had back: tests read these to see leaks.
struct AcutAllocCounts {
  long nodes;
  long strings;
};
AcutAllocCounts acutLiveAllocations();

// The command line. The format follows the host's wide printf: %s takes a wide string.
int acutPrintf(const ACHAR* format, ...);

// Wildcard match with the host's syntax: RTNORM on a match, RTERROR otherwise.
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);

ads_real acutAngle(const ads_point pt1, const ads_point pt2);
ads_real acutDistance(const ads_point pt1, const ads_point pt2);
void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
// Intersection of the lines pt1-pt2 and pt3-pt4; with teston non-zero only within both
// segments. RTNORM with the point, RTNONE when there is none.
int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2, const ads_point to2,
               int teston, ads_point result);
// A real as text in unit mode 1 (scientific) to 5 (fractional), prec places; -1 takes the
// lunits/luprec variables. RTNORM, or RTERROR on a bad mode or a too small buffer.
int acdbRToS(ads_real val, int unit, int prec, ACHAR* str, size_t bufLen);
