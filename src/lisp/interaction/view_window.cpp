// The drawing box and the view window in the display system.
#include "lisp/interaction/view_window.h"

#include <algorithm>

#include "lisp/interaction/host_values.h"

namespace zyn::interaction {

DisplayBox drawingBox() {
  ads_point low{}, high{};
  pointVariable(L"extmin", low);
  pointVariable(L"extmax", high);
  DisplayBox box;
  for (int i = 0; i < 8; ++i) {
    const ads_point corner = {(i & 1) ? high[0] : low[0], (i & 2) ? high[1] : low[1], (i & 4) ? high[2] : low[2]};
    ads_point seen{};
    convert(corner, kWorld, kDisplay, false, seen);
    if (i == 0) {
      box = {seen[0], seen[1], seen[0], seen[1], seen[2]};
      continue;
    }
    box.minX = std::min(box.minX, seen[0]);
    box.minY = std::min(box.minY, seen[1]);
    box.maxX = std::max(box.maxX, seen[0]);
    box.maxY = std::max(box.maxY, seen[1]);
  }
  return box;
}

DisplayBox virtualScreen() {
  ads_point low{}, high{};
  pointVariable(L"vsmin", low);
  pointVariable(L"vsmax", high);
  ads_point a{}, b{};
  convert(low, kUcs, kDisplay, false, a);
  convert(high, kUcs, kDisplay, false, b);
  return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1]), a[2]};
}

ViewWindow viewWindow() {
  ViewWindow view;
  view.halfHeight = 0.5 * realVariable(L"viewsize");
  const DisplayBox screen = virtualScreen();
  view.halfWidth = screen.height() != 0.0 ? view.halfHeight * (screen.width() / screen.height()) : view.halfHeight;
  ads_point centre{}, seen{};
  pointVariable(L"viewctr", centre);
  convert(centre, kUcs, kDisplay, false, seen);
  view.box = {seen[0] - view.halfWidth, seen[1] - view.halfHeight, seen[0] + view.halfWidth,
              seen[1] + view.halfHeight, seen[2]};
  return view;
}

bool outside(const DisplayBox& box, const ads_point p) {
  return p[0] < box.minX || p[0] > box.maxX || p[1] < box.minY || p[1] > box.maxY;
}

}  // namespace zyn::interaction
