// Single result-buffer nodes on the stack, as tests hand them to the calls that read them.
#pragma once

#include <cstdint>

#include "adsdef.h"
#include "common/short_node.h"

namespace zyn::test {

using common::shortNode;  // the module's own, which needs nothing but adsdef.h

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
