// Bulge segments and arcs (ptoa, atop) and the chords of an arc (dvarc).
#include "lisp/geometry/arcs_and_bulges.h"

#include <cmath>
#include <numbers>

#include "acedads.h"
#include "acutads.h"
#include "common/result_buffer_ptr.h"
#include "lisp/geometry/geometry_args.h"
#include "lisp/geometry/geometry_functions.h"
#include "lisp/geometry/line_arc_intersections.h"

namespace zyn::geometry {

bool bulgeToArc(const ads_point p1, double bulge, const ads_point p2, ArcDescription& arc) {
  if (bulge == 0.0) return false;
  arc.counterClockwise = bulge > 0.0;
  const double b = std::fabs(bulge);
  const double chord = acutDistance(p1, p2);
  const double phi = acutAngle(p1, p2);
  const double theta = 4.0 * std::atan(b);
  arc.radius = (0.25 * chord) * (1.0 + b * b) / b;

  const double psi = kQuarterTurn - 0.5 * theta;
  double alpha = arc.counterClockwise ? phi + psi : phi - psi;
  acutPolar(p1, alpha, arc.radius, arc.centre);
  alpha += std::numbers::pi;  // now the direction from the centre to p1
  arc.start = arc.counterClockwise ? alpha : alpha - theta;
  arc.end = arc.counterClockwise ? alpha + theta : alpha;
  // One reduction only; negative angles stay as they are.
  if (arc.start > kFullTurn) arc.start -= kFullTurn;
  if (arc.end > kFullTurn) arc.end -= kFullTurn;
  return true;
}

bool arcToBulge(bool counterClockwise, const ads_point centre, double r, double a1, double a2,
                ads_point p1, double& bulge, ads_point p2) {
  acutPolar(centre, counterClockwise ? a1 : a2, r, p1);
  acutPolar(centre, counterClockwise ? a2 : a1, r, p2);
  double included = a2 - a1;
  if (included < 0.0) included += kFullTurn;
  const double halfChord = acutDistance(p1, p2) / (counterClockwise ? 2.0 : -2.0);
  if (halfChord == 0.0) return false;
  // Rounding can make the half chord of a half circle exceed the radius by an ulp.
  const double s = std::sqrt(std::fmax(0.0, r * r - halfChord * halfChord));
  const double t = included > std::numbers::pi ? s : -s;
  bulge = (r + t) / halfChord;
  return true;
}

bool chordsForArc(double r, double a, ChordDivision& division) {
  if (!(r > 0.0) || !(a > 0.0)) return false;
  const double chords = 0.015 * a * std::pow(r, 0.66666667);
  if (!(chords < 32767.0)) return false;
  division.count = static_cast<int>(chords) + 1;
  division.step = a / division.count;
  const double k = std::cos(0.5 * division.step);
  // The chord midpoints of a polygon on this radius lie at r * sqrt(k): across the true arc.
  division.vertexRadius = k > 0.0 ? r / std::sqrt(k) : r;
  return true;
}

namespace {

void returnList(resbuf* built) {
  const zyn::common::ResbufPtr list(built);
  if (list == nullptr) return;
  acedRetList(list.get());
}

}  // namespace

int lsp_ptoa(resbuf* args) {
  const resbuf* rb = args;
  ads_point p1, p2;
  double bulge;
  if (!takePoint(rb, p1) || !takeNumber(rb, bulge) || !takePoint(rb, p2)) return RTNORM;
  ArcDescription arc;
  if (!bulgeToArc(p1, bulge, p2, arc)) return RTNORM;
  returnList(acutBuildList(arc.counterClockwise ? RTT : RTNIL, RT3DPOINT, arc.centre, RTREAL,
                           arc.radius, RTREAL, arc.start, RTREAL, arc.end, 0));
  return RTNORM;
}

int lsp_atop(resbuf* args) {
  if (args == nullptr) return RTNORM;
  const bool counterClockwise = args->restype != RTNIL;
  const resbuf* rb = args->rbnext;
  ads_point centre;
  double r, a1, a2;
  if (!takePoint(rb, centre) || !takeNumber(rb, r) || !takeNumber(rb, a1) || !takeNumber(rb, a2))
    return RTNORM;
  ads_point p1, p2;
  double bulge;
  if (!arcToBulge(counterClockwise, centre, r, a1, a2, p1, bulge, p2)) return RTNORM;
  returnList(acutBuildList(RT3DPOINT, p1, RTREAL, bulge, RT3DPOINT, p2, 0));
  return RTNORM;
}

int lsp_dvarc(resbuf* args) {
  const resbuf* rb = args;
  double r, a;
  if (!takeNumber(rb, r) || !takeNumber(rb, a)) return RTNORM;
  ChordDivision division;
  if (!chordsForArc(r, a, division)) return RTNORM;
  returnList(acutBuildList(RTSHORT, division.count, RTREAL, division.step, RTREAL,
                           division.vertexRadius, 0));
  return RTNORM;
}

}  // namespace zyn::geometry
