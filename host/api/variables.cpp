// acedGetVar and acedSetVar: the system variables of the current host.
#include "acedads.h"
#include "api/host.h"
#include "editor/sysvars.h"

int acedGetVar(const ACHAR* sym, resbuf* result) {
  zyn::Host* host = zyn::Host::current();
  if (host == nullptr || sym == nullptr) return RTERROR;
  return host->sysvars().get(sym, result);
}

int acedSetVar(const ACHAR* sym, const resbuf* val) {
  zyn::Host* host = zyn::Host::current();
  if (host == nullptr || sym == nullptr) return RTERROR;
  return host->sysvars().set(sym, val);
}
