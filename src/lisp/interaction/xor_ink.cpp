// XOR previews.
#include "lisp/interaction/xor_ink.h"

#include "acedgraph.h"

namespace zyn::interaction {

void drawXor(const ads_point a, const ads_point b) {
  if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) return;
  acedGrDraw(a, b, -1, 0);
}

void XorPolyline::draw() const {
  for (std::size_t i = 1; i < points.size(); ++i) drawXor(points[i - 1].data(), points[i].data());
}

}  // namespace zyn::interaction
