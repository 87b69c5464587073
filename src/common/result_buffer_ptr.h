// Ownership of a result-buffer chain that the module must release.
#pragma once

#include <memory>

#include "acutads.h"
#include "adsdef.h"

namespace zyn::common {

struct ResultChainRelease {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};

// The whole chain from its head is released with acutRelRb.
using ResbufPtr = std::unique_ptr<resbuf, ResultChainRelease>;

}  // namespace zyn::common
