// rtow places a point or a vertex list (points and bulges) from a local frame into the world;
// wtor takes one back. Both convert the argument nodes in place and return them.
#include "lisp/values/local_frame.h"

#include <cmath>

#include "acedads.h"
#include "acutads.h"
#include "common/arguments.h"
#include "lisp/values/values_functions.h"

namespace zyn::values {

using zyn::common::isNumber;
using zyn::common::isPoint;
using zyn::common::numberOf;
using zyn::common::takeNumber;
using zyn::common::takePoint;

namespace {

// The store through a volatile keeps the rounding: GCC 12 at -O2 folds (double)(float)cos(x)
// back into cos(x).
double roundToSingle(double v) {
  volatile float single = static_cast<float>(v);
  return single;
}

}  // namespace

PlacingFrame makePlacingFrame(bool keepScales, const ads_point origin, double angle, double sx,
                              double sy) {
  PlacingFrame frame;
  ads_point_set(origin, frame.origin);
  frame.mirrored = (sx > 0.0) != (sy > 0.0);
  if (!keepScales && (std::fabs(sx) > 99.0 || std::fabs(sy) > 99.0)) {
    sx = sx > 0.0 ? 1.0 : -1.0;
    sy = sy > 0.0 ? 1.0 : -1.0;
  }
  frame.sx = sx;
  frame.sy = sy;
  frame.cosine = roundToSingle(std::cos(angle));
  frame.sine = roundToSingle(std::sin(angle));
  return frame;
}

void placePoint(const PlacingFrame& f, ads_point p) {
  const double x = p[X], y = p[Y];
  p[X] = f.origin[X] + x * f.sx * f.cosine - y * f.sy * f.sine;
  p[Y] = f.origin[Y] + y * f.sy * f.cosine + x * f.sx * f.sine;
  p[Z] = f.origin[Z] + p[Z];
}

TakingFrame makeTakingFrame(const ads_point origin, double angle) {
  TakingFrame frame;
  ads_point_set(origin, frame.origin);
  frame.cosine = std::cos(angle);
  frame.sine = std::sin(angle);
  return frame;
}

void takePoint(const TakingFrame& f, ads_point p) {
  const double dx = p[X] - f.origin[X], dy = p[Y] - f.origin[Y];
  p[X] = dx * f.cosine + dy * f.sine;
  p[Y] = dy * f.cosine - dx * f.sine;
  p[Z] = p[Z] - f.origin[Z];
}

namespace {

// Results are three-dimensional: a two-dimensional point lies at z = 0.
void makeThreeDimensional(resbuf* rb) {
  if (rb->restype == RT3DPOINT) return;
  rb->restype = RT3DPOINT;
  rb->resval.rpoint[Z] = 0.0;
}

void negateBulge(resbuf* rb) {
  if (rb->restype == RTSHORT)
    rb->resval.rint = static_cast<short>(-rb->resval.rint);
  else
    rb->resval.rreal = -rb->resval.rreal;
}

// Converts a point item, or a vertex list (point, then bulge and point pairs, then RTLE), in
// place and returns it. A vertex list needs at least one segment; anything else gives nil.
template <typename ConvertPoint, typename ConvertBulge>
int convertItem(resbuf* item, ConvertPoint convertPoint, ConvertBulge convertBulge) {
  if (isPoint(item)) {
    makeThreeDimensional(item);
    convertPoint(item->resval.rpoint);
    acedRetPoint(item->resval.rpoint);
    return RTNORM;
  }
  if (item == nullptr || item->restype != RTLB || !isPoint(item->rbnext)) return RTNORM;
  resbuf* first = item->rbnext;
  resbuf* lastPoint = first;
  makeThreeDimensional(first);
  convertPoint(first->resval.rpoint);
  while (isNumber(lastPoint->rbnext) && isPoint(lastPoint->rbnext->rbnext)) {
    resbuf* bulge = lastPoint->rbnext;
    convertBulge(bulge);
    lastPoint = bulge->rbnext;
    makeThreeDimensional(lastPoint);
    convertPoint(lastPoint->resval.rpoint);
  }
  resbuf* close = lastPoint->rbnext;
  if (close == nullptr || close->restype != RTLE || lastPoint == first) return RTNORM;
  // The points and bulges without the enclosing RTLB and RTLE.
  lastPoint->rbnext = nullptr;
  acedRetList(first);
  lastPoint->rbnext = close;
  return RTNORM;
}

}  // namespace

int lsp_rtow(resbuf* args) {
  const resbuf* rb = args;
  bool keepScales = false;
  if (isNumber(rb)) {
    keepScales = std::trunc(numberOf(rb)) != 0.0;
    rb = rb->rbnext;
  }
  ads_point origin;
  double angle, sx, sy;
  if (!takePoint(rb, origin) || !takeNumber(rb, angle) || !takeNumber(rb, sx) ||
      !takeNumber(rb, sy))
    return RTNORM;
  const PlacingFrame frame = makePlacingFrame(keepScales, origin, angle, sx, sy);
  return convertItem(
      const_cast<resbuf*>(rb), [&](ads_point p) { placePoint(frame, p); },
      [&](resbuf* bulge) {
        if (frame.mirrored) negateBulge(bulge);
      });
}

int lsp_wtor(resbuf* args) {
  const resbuf* rb = args;
  ads_point origin;
  double angle;
  if (!takePoint(rb, origin) || !takeNumber(rb, angle)) return RTNORM;
  const TakingFrame frame = makeTakingFrame(origin, angle);
  return convertItem(
      const_cast<resbuf*>(rb), [&](ads_point p) { takePoint(frame, p); }, [](resbuf*) {});
}

}  // namespace zyn::values
