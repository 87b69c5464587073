// A lone RTSHORT result-buffer node on the stack: a coordinate-system code for acedTrans, or a
// value for acedSetVar.
#pragma once

#include "adsdef.h"

namespace zyn::common {

inline resbuf shortNode(short value) {
  resbuf node{};
  node.restype = RTSHORT;
  node.resval.rint = value;
  return node;
}

}  // namespace zyn::common
