// Segment, circle and arc intersections with the module's fixed tolerances.
#include "lisp/geometry/line_arc_intersections.h"

#include <cmath>
#include <utility>

#include "acutads.h"

namespace zyn::geometry {

namespace {

// The angular range of an arc, widened at both ends by the angle of an arc length of 1.0.
struct ArcRange {
  double s;
  double e;
};

ArcRange widenedRange(double start, double end, double r) {
  if (start > end) end += kFullTurn;
  const double delta = kLengthTolerance / r;
  return {start - delta, end + delta};
}

bool angleInRange(double theta, const ArcRange& range) {
  if (theta < range.s) theta += kFullTurn;
  return theta > range.s && theta < range.e;
}

bool pointOnArc(const ads_point centre, const ads_point x, const ArcRange& range) {
  return angleInRange(acutAngle(centre, x), range);
}

// For a point on the line this admits the whole segment and up to 0.5 beyond either end.
bool pointOnSegment(const ads_point a, const ads_point b, const ads_point x) {
  const double slack = (acutDistance(a, b) - acutDistance(a, x)) - acutDistance(x, b);
  return std::fabs(slack) < kLengthTolerance;
}

void copyPoint(const ads_point from, ads_point to) { ads_point_set(from, to); }

// The state both line routines share: the distance of the centre from the line, the line's
// direction and the foot of the perpendicular from the centre.
struct LineAgainstCircle {
  double d;
  double phi;
  ads_point foot;
};

LineAgainstCircle lineAgainstCircle(const ads_point a, const ads_point b, const ads_point c) {
  LineAgainstCircle g{};
  g.d = std::fabs(PtLineSignedDis(c, a, b));
  g.phi = acutAngle(a, b);
  ads_point left, right;
  acutPolar(c, g.phi + kQuarterTurn, g.d, left);
  acutPolar(c, g.phi + kQuarterTurn, -g.d, right);
  // The foot is on the line, so it is never farther from a than its mirror image.
  if (acutDistance(right, a) < acutDistance(left, a))
    copyPoint(right, g.foot);
  else
    copyPoint(left, g.foot);
  return g;
}

// Accepts x when it lies on the segment and, for an arc, within the arc's widened range.
int acceptOnSegment(const ads_point x, const ads_point a, const ads_point b, const ads_point c,
                    bool isArc, const ArcRange& range, ads_point out[2], int count) {
  if (isArc && !pointOnArc(c, x, range)) return count;
  if (!pointOnSegment(a, b, x)) return count;
  copyPoint(x, out[count]);
  return count + 1;
}

int secantPoints(const ads_point a, const ads_point b, const ads_point c, double r,
                 const LineAgainstCircle& g, bool isArc, const ArcRange& range, ads_point out[2]) {
  const double h = std::sqrt(r * r - g.d * g.d);
  ads_point plus, minus;
  acutPolar(g.foot, g.phi, h, plus);
  acutPolar(g.foot, g.phi, -h, minus);
  int count = acceptOnSegment(plus, a, b, c, isArc, range, out, 0);
  return acceptOnSegment(minus, a, b, c, isArc, range, out, count);
}

}  // namespace

double PtLineSignedDis(const ads_point p, const ads_point a, const ads_point b) {
  const double dy = b[Y] - a[Y];
  const double dx = a[X] - b[X];
  const double q = dy * dy + dx * dx;
  if (q > 1e-5) return (dy * p[X] + dx * p[Y] + b[X] * a[Y] - a[X] * b[Y]) / std::sqrt(q);
  return acutDistance(p, a);
}

int LineArcInters(const ads_point a, const ads_point b, const ads_point c, double r, double start,
                  double end, bool isArc, ads_point out[2]) {
  const LineAgainstCircle g = lineAgainstCircle(a, b, c);
  if (!(r + kLengthTolerance > g.d)) return 0;
  const ArcRange range = isArc ? widenedRange(start, end, r) : ArcRange{};
  if (r - g.d > kLengthTolerance) return secantPoints(a, b, c, r, g, isArc, range, out);
  return acceptOnSegment(g.foot, a, b, c, isArc, range, out, 0);
}

int LineArcCross(const ads_point a, const ads_point b, const ads_point c, double r, double start,
                 double end, bool isArc, ads_point out[2]) {
  const LineAgainstCircle g = lineAgainstCircle(a, b, c);
  if (!(r - kLengthTolerance > g.d)) return 0;
  const ArcRange range = isArc ? widenedRange(start, end, r) : ArcRange{};
  return secantPoints(a, b, c, r, g, isArc, range, out);
}

namespace {

struct Figure {
  const double* centre;
  double r;
  double start;
  double end;
  bool isArc;
  ArcRange range;
};

bool onFigure(const Figure& f, double theta) { return !f.isArc || angleInRange(theta, f.range); }

int acceptOnBoth(const ads_point x, const Figure& f1, const Figure& f2, ads_point out[2], int count) {
  if (!onFigure(f1, acutAngle(f1.centre, x)) || !onFigure(f2, acutAngle(f2.centre, x))) return count;
  copyPoint(x, out[count]);
  return count + 1;
}

}  // namespace

int ArcArcInters(const ads_point c1, double r1, double s1, double e1, bool isArc1,
                 const ads_point c2, double r2, double s2, double e2, bool isArc2, ads_point out[2]) {
  const double sum = r1 + r2;
  const double diff = std::fabs(r1 - r2);
  const double d = acutDistance(c1, c2);
  if (!(d > kLengthTolerance && sum + kLengthTolerance > d && d > diff - kLengthTolerance)) return 0;

  Figure f1{c1, r1, s1, e1, isArc1, {}};
  Figure f2{c2, r2, s2, e2, isArc2, {}};
  // With the larger circle first the chord's foot lies ahead of c1 towards c2.
  if (r2 > r1 && r2 > d) std::swap(f1, f2);
  if (f1.isArc) f1.range = widenedRange(f1.start, f1.end, f1.r);
  if (f2.isArc) f2.range = widenedRange(f2.start, f2.end, f2.r);

  const double phi = acutAngle(f1.centre, f2.centre);
  const double m = 0.5 * (f1.r * f1.r + d * d - f2.r * f2.r) / d;
  ads_point foot;
  acutPolar(f1.centre, phi, m, foot);

  if (std::fabs(d - sum) > kLengthTolerance && std::fabs(d - diff) > kLengthTolerance) {
    const double h = std::sqrt(f1.r * f1.r - m * m);
    ads_point plus, minus;
    acutPolar(foot, phi + kQuarterTurn, h, plus);
    acutPolar(foot, phi + kQuarterTurn, -h, minus);
    int count = acceptOnBoth(plus, f1, f2, out, 0);
    return acceptOnBoth(minus, f1, f2, out, count);
  }
  // Touching: the one candidate lies on the line of centres, at the angle phi from c1.
  if (!onFigure(f1, phi) || !onFigure(f2, acutAngle(f2.centre, foot))) return 0;
  copyPoint(foot, out[0]);
  return 1;
}

}  // namespace zyn::geometry
