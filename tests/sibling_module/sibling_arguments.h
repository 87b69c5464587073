// How the sibling module reads the arguments of its LISP functions and answers with a truth.
#pragma once

#include <vector>

#include "acedads.h"
#include "adsdef.h"
#include "gepnt3d.h"

namespace sibling {

// The argument chain as a list of its nodes.
inline std::vector<const resbuf*> argumentList(const resbuf* args) {
  std::vector<const resbuf*> list;
  for (const resbuf* node = args; node != nullptr; node = node->rbnext) list.push_back(node);
  return list;
}

inline bool isPoint(const resbuf* node) { return node->restype == RTPOINT || node->restype == RT3DPOINT; }

inline AcGePoint3d pointOf(const resbuf* node) {
  return AcGePoint3d(node->resval.rpoint[X], node->resval.rpoint[Y],
                     node->restype == RT3DPOINT ? node->resval.rpoint[Z] : 0.0);
}

inline bool isNumber(const resbuf* node) {
  return node->restype == RTREAL || node->restype == RTSHORT || node->restype == RTLONG;
}

inline double numberOf(const resbuf* node) {
  if (node->restype == RTREAL) return node->resval.rreal;
  return node->restype == RTSHORT ? node->resval.rint : node->resval.rlong;
}

inline int returnTruth(bool value) {
  if (value) acedRetT();
  else acedRetNil();
  return RTNORM;
}

}  // namespace sibling
