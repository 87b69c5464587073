// Selection-set slots and entity walking: getss, namess, nextent and getent.
#include "acdbads.h"
#include "acedads.h"
#include "acedss.h"
#include "acutads.h"
#include "lisp/entities/current_entity.h"
#include "lisp/entities/entities_functions.h"

namespace zyn::entities {

namespace {

// namess answers this slot number with a word of its own.
constexpr int kGreetingSlot = 234;

bool slotArgument(const resbuf* node, int* slot) {
  if (!node || node->restype != RTSHORT || node->resval.rint < 0 || node->resval.rint >= entities::kSlotCount)
    return false;
  *slot = node->resval.rint;
  return true;
}

bool sameName(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

void copyName(const ads_name from, ads_name to) {
  to[0] = from[0];
  to[1] = from[1];
}

}  // namespace

int lsp_getss(resbuf* args) {
  if (!args || args->restype != RTPICKS) return RTNORM;
  int slot = 0;
  if (!slotArgument(args->rbnext, &slot)) return RTNORM;
  entities::EntityStore& s = entities::store();
  const bool held = s.slots[slot][0] != 0 || s.slots[slot][1] != 0;
  if (held && !sameName(s.slots[slot], args->resval.rlname)) acedSSFree(s.slots[slot]);
  copyName(args->resval.rlname, s.slots[slot]);
  s.walk[slot] = 0;
  acedRetT();
  return RTNORM;
}

int lsp_namess(resbuf* args) {
  if (args && args->restype == RTSHORT && args->resval.rint == kGreetingSlot) {
    acutPrintf(L"\nzyn3_kernal: entity slots 0 to 9.");
    return RTNORM;
  }
  int slot = 0;
  if (!slotArgument(args, &slot)) return RTNORM;
  entities::EntityStore& s = entities::store();
  ads_name member = {};
  if (acedSSName(s.slots[slot], s.walk[slot], member) != RTNORM) return RTNORM;
  ++s.walk[slot];
  copyName(member, s.current);
  if (!entities::loadCurrentData()) return RTNORM;
  acedRetName(s.current, RTENAME);
  return RTNORM;
}

int lsp_nextent(resbuf*) {
  entities::EntityStore& s = entities::store();
  ads_name next = {};
  if (acdbEntNext(s.current, next) != RTNORM) return RTNORM;
  copyName(next, s.current);
  resbuf* data = entities::loadCurrentData();
  const resbuf* point = entities::findGroup(data, 10);
  if (!point) return RTNORM;
  if (!s.inUcs) {
    acedRetPoint(point->resval.rpoint);
    return RTNORM;
  }
  ads_point seen{};
  entities::pointToUcs(10, point->resval.rpoint, seen);
  acedRetPoint(seen);
  return RTNORM;
}

int lsp_getent(resbuf* args) {
  entities::EntityStore& s = entities::store();
  if (args && args->restype == RTENAME) copyName(args->resval.rlname, s.current);
  if (entities::loadCurrentData()) acedRetT();
  return RTNORM;
}

}  // namespace zyn::entities
