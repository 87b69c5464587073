// zoome, zoomw, pouts, line1 and c:acbird: small functions around the current view.
#include <algorithm>

#include "acedads.h"
#include "acedcmd.h"
#include "common/arguments.h"
#include "lisp/interaction/host_values.h"
#include "lisp/interaction/interaction_functions.h"
#include "lisp/interaction/view_window.h"

namespace zyn::interaction {

namespace {

bool boxInside(const DisplayBox& inner, const DisplayBox& outer) {
  return inner.minX >= outer.minX && inner.minY >= outer.minY && inner.maxX <= outer.maxX && inner.maxY <= outer.maxY;
}

}  // namespace

int lsp_zoome(resbuf*) {
  DisplayBox box = drawingBox();
  const ViewWindow view = viewWindow();
  if (boxInside(box, view.box)) return RTNORM;
  const double margin = view.margin();
  const ads_point low = {box.minX - margin, box.minY - margin, box.z};
  const ads_point high = {box.maxX + margin, box.maxY + margin, box.z};
  ads_point first{}, second{};
  convert(low, kDisplay, kUcs, false, first);
  convert(high, kDisplay, kUcs, false, second);
  acedCommandS(RTSTR, L"zoom", RTSTR, L"w", RT3DPOINT, first, RT3DPOINT, second, RTNONE);
  acedRetT();
  return RTNORM;
}

int lsp_zoomw(resbuf* args) {
  ads_point a{}, b{};
  if (!common::pointArgument(args, a) || !common::pointArgument(args->rbnext, b)) return RTNORM;
  const ads_point low = {std::min(a[0], b[0]) - 1.0, std::min(a[1], b[1]) - 1.0, 0.0};
  const ads_point high = {std::max(a[0], b[0]) + 1.0, std::max(a[1], b[1]) + 1.0, 0.0};
  acedCommandS(RTSTR, L"zoom", RTSTR, L"w", RTPOINT, low, RTPOINT, high, RTNONE);
  return RTNORM;
}

int lsp_line1(resbuf* args) {
  ads_point a{}, b{};
  if (!common::pointArgument(args, a) || !common::pointArgument(args->rbnext, b)) return RTNORM;
  acedCommandS(RTSTR, L"line", RT3DPOINT, a, RT3DPOINT, b, RTSTR, L"", RTNONE);
  return RTNORM;
}

int lsp_pouts(resbuf* args) {
  if (!common::isPoint(args)) return RTNORM;
  resbuf* second = common::isPoint(args->rbnext) ? args->rbnext : nullptr;
  const DisplayBox window = viewWindow().box;
  bool beyond = false;
  for (resbuf* node : {args, second}) {
    if (!node) continue;
    ads_point p{};
    common::pointOf(node, p);
    convert(p, kUcs, kDisplay, false, node->resval.rpoint);
    if (outside(window, node->resval.rpoint)) beyond = true;
  }
  if (!beyond) return RTNORM;
  setShortVariable(L"regenmode", 1);
  acedRetT();
  return RTNORM;
}

int lsp_c_acbird(resbuf*) {
  acedRetVoid();
  return RTNORM;
}

}  // namespace zyn::interaction
