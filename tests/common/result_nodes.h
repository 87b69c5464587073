// Single result-buffer nodes on the stack, as tests hand them to the calls that read them.
#pragma once

#include <cstdint>

#include "adsdef.h"

namespace zyn::test {

inline resbuf shortNode(short value) {
  resbuf node{};
  node.restype = RTSHORT;
  node.resval.rint = value;
  return node;
}

inline resbuf longNode(std::int32_t value) {
  resbuf node{};
  node.restype = RTLONG;
  node.resval.rlong = value;
  return node;
}

inline resbuf realNode(double value) {
  resbuf node{};
  node.restype = RTREAL;
  node.resval.rreal = value;
  return node;
}

}  // namespace zyn::test
