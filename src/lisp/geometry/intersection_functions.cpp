// LISP functions on intersections: lxa, lxa1, axa, interst and the arc through three points, arcp0.
#include "acedads.h"
#include "acutads.h"
#include "common/result_buffer_ptr.h"
#include "lisp/geometry/geometry_args.h"
#include "lisp/geometry/geometry_functions.h"
#include "lisp/geometry/line_arc_intersections.h"

#include <cmath>

namespace zyn::geometry {

namespace {

// A circle, or an arc when isArc is set (start and end are then its angles).
struct CircleOrArc {
  ads_point centre{};
  double r = 0.0;
  double start = 0.0;
  double end = 0.0;
  bool isArc = false;
};

// The optional start and end angle after a radius. A lone start angle at the end of the list
// fails; anything that is not a pair of numbers leaves a full circle.
bool readArcAngles(const resbuf* rb, CircleOrArc& figure) {
  if (!isNumber(rb)) return true;
  if (rb->rbnext == nullptr) return false;
  if (!isNumber(rb->rbnext)) return true;
  figure.start = numberOf(rb);
  figure.end = numberOf(rb->rbnext);
  figure.isArc = true;
  return true;
}

using LineRoutine = int (*)(const ads_point, const ads_point, const ads_point, double, double,
                            double, bool, ads_point[2]);

int segmentAgainstFigure(const resbuf* rb, LineRoutine routine) {
  ads_point p1, p2;
  CircleOrArc figure;
  if (!takePoint(rb, p1) || !takePoint(rb, p2) || !takePoint(rb, figure.centre) ||
      !takeNumber(rb, figure.r))
    return RTNORM;
  if (!readArcAngles(rb, figure)) return RTNORM;
  ads_point found[2];
  const int count = routine(p1, p2, figure.centre, figure.r, figure.start, figure.end,
                            figure.isArc, found);
  returnPointsReversed(found, count);
  return RTNORM;
}

// The two angle places after the first radius of axa: numbers are read, a point is left for the
// second centre, anything else is skipped. An arc only when both places hold numbers.
bool readFirstArcAngles(const resbuf*& rb, CircleOrArc& figure) {
  double angles[2];
  int numbers = 0;
  for (int place = 0; place < 2; ++place) {
    if (rb == nullptr) return false;
    if (isPoint(rb)) break;
    if (isNumber(rb)) angles[numbers++] = numberOf(rb);
    rb = rb->rbnext;
  }
  if (numbers == 2) {
    figure.start = angles[0];
    figure.end = angles[1];
    figure.isArc = true;
  }
  return true;
}

}  // namespace

int lsp_lxa(resbuf* args) { return segmentAgainstFigure(args, LineArcInters); }

int lsp_lxa1(resbuf* args) { return segmentAgainstFigure(args, LineArcCross); }

int lsp_axa(resbuf* args) {
  const resbuf* rb = args;
  CircleOrArc first, second;
  if (!takePoint(rb, first.centre) || !takeNumber(rb, first.r) || rb == nullptr) return RTNORM;
  if (!readFirstArcAngles(rb, first)) return RTNORM;
  if (!takePoint(rb, second.centre) || !takeNumber(rb, second.r)) return RTNORM;
  if (!readArcAngles(rb, second)) return RTNORM;
  ads_point found[2];
  const int count = ArcArcInters(first.centre, first.r, first.start, first.end, first.isArc,
                                 second.centre, second.r, second.start, second.end, second.isArc,
                                 found);
  returnPointsReversed(found, count);
  return RTNORM;
}

int lsp_interst(resbuf* args) {
  const resbuf* rb = args;
  ads_point p1, p2, p3, p4;
  if (!takePoint(rb, p1) || !takePoint(rb, p2) || !takePoint(rb, p3) || !takePoint(rb, p4))
    return RTNORM;
  const int segmentsOnly = (rb != nullptr && rb->restype == RTNIL) ? 0 : 1;

  const double ux = p1[X] - p2[X], uy = p1[Y] - p2[Y];
  const double vx = p3[X] - p4[X], vy = p3[Y] - p4[Y];
  const double n = std::fabs(ux) + std::fabs(vx) + std::fabs(uy) + std::fabs(vy);
  const double n2 = n == 0.0 ? 1.0 : n * n;
  // Only lines perpendicular within the tolerance are intersected.
  if (!(std::fabs(ux * vx + uy * vy) / n2 < 1e-5)) return RTNORM;

  ads_point crossing;
  if (acdbInters(p1, p2, p3, p4, segmentsOnly, crossing) != RTNORM) return RTNORM;
  acedRetPoint(crossing);
  return RTNORM;
}

int lsp_arcp0(resbuf* args) {
  const resbuf* rb = args;
  ads_point p1, p2, p3;
  if (!takePoint(rb, p1) || !takePoint(rb, p2) || !takePoint(rb, p3)) return RTNORM;

  // The perpendicular bisectors of the chords p1-p2 and p2-p3 meet at the centre.
  ads_point m1, m2, q1, q2, centre;
  for (int i = 0; i < 3; ++i) {
    m1[i] = (p1[i] + p2[i]) / 2;
    m2[i] = (p2[i] + p3[i]) / 2;
  }
  acutPolar(m1, acutAngle(p1, p2) + kQuarterTurn, 10000.0, q1);
  acutPolar(m2, acutAngle(p2, p3) + kQuarterTurn, 10000.0, q2);
  if (acdbInters(m1, q1, m2, q2, 0, centre) != RTNORM) return RTNORM;

  const double radius = acutDistance(centre, p1);
  const double a1 = acutAngle(centre, p1);
  const double a2 = acutAngle(centre, p2);
  const double a3 = acutAngle(centre, p3);
  const bool clockwise = (a3 > a1 && !(a1 < a2 && a2 < a3)) || (a1 > a3 && a3 < a2 && a2 < a1);
  // Start and end always describe the arc counter-clockwise.
  const zyn::common::ResbufPtr list(acutBuildList(clockwise ? RTNIL : RTT, RT3DPOINT, centre, RTREAL, radius,
                                                  RTREAL, clockwise ? a3 : a1, RTREAL, clockwise ? a1 : a3, 0));
  if (list == nullptr) return RTNORM;
  acedRetList(list.get());
  return RTNORM;
}

}  // namespace zyn::geometry
