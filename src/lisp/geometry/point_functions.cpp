// LISP functions on points: distance from a line (p_l), midpoint (midp), polygon area (parea).
#include "acedads.h"
#include "lisp/geometry/geometry_args.h"
#include "lisp/geometry/geometry_functions.h"
#include "lisp/geometry/line_arc_intersections.h"

namespace zyn::geometry {

int lsp_p_l(resbuf* args) {
  const resbuf* rb = args;
  ads_point p, a, b;
  if (!takePoint(rb, p) || !takePoint(rb, a) || !takePoint(rb, b)) return RTNORM;
  acedRetReal(PtLineSignedDis(p, a, b));
  return RTNORM;
}

int lsp_midp(resbuf* args) {
  const resbuf* rb = args;
  ads_point p1, p2, mid;
  if (!takePoint(rb, p1) || !takePoint(rb, p2)) return RTNORM;
  for (int i = 0; i < 3; ++i) mid[i] = (p1[i] + p2[i]) / 2;
  acedRetPoint(mid);
  return RTNORM;
}

int lsp_parea(resbuf* args) {
  if (!isPoint(args)) return RTNORM;
  ads_point first, previous, current;
  pointOf(args, first);
  ads_point_set(first, previous);
  double twiceArea = 0.0;
  for (const resbuf* rb = args->rbnext; rb != nullptr; rb = rb->rbnext) {
    if (!isPoint(rb)) return RTNORM;
    pointOf(rb, current);
    twiceArea += previous[X] * current[Y] - previous[Y] * current[X];
    ads_point_set(current, previous);
  }
  // The closing edge from the last point back to the first.
  twiceArea += previous[X] * first[Y] - previous[Y] * first[X];
  acedRetReal(0.5 * twiceArea);
  return RTNORM;
}

}  // namespace zyn::geometry
