// acutWcMatch over the platform's wildcard matching.
#include "acutads.h"
#include "platform/wildcard.h"

int acutWcMatch(const ACHAR* string, const ACHAR* pattern) {
  if (string == nullptr || pattern == nullptr) return RTERROR;
  return zyn::platform::wildcardMatch(string, pattern) ? RTNORM : RTERROR;
}
