// Hatch-pattern line definitions for a segment in a rectangular (mkpata) or running-bond
// (mkpatb) lattice of tiles.
#include "lisp/geometry/hatch_pattern_lines.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "acedads.h"
#include "acutads.h"
#include "common/result_buffer_ptr.h"
#include "lisp/geometry/geometry_args.h"
#include "lisp/geometry/geometry_functions.h"

namespace zyn::geometry {

namespace {

constexpr double kGridSteps = 210.0;
constexpr double kCoincident = 0.001;

bool isWhole(double v) { return v == std::trunc(v); }
bool isOdd(double v) { return isWhole(v) && std::fabs(std::fmod(v, 2.0)) == 1.0; }
bool isHalfInteger(double v) { return !isWhole(v) && isWhole(2.0 * v); }

// Halves round away from zero; the grid index is a 32-bit integer.
std::optional<double> snapToGrid(double v) {
  const double scaled = v > 0.0 ? kGridSteps * v + 0.5 : kGridSteps * v - 0.5;
  if (!(std::fabs(scaled) < 2147483647.0)) return std::nullopt;
  return static_cast<double>(static_cast<int>(scaled));
}

// Greatest common divisor of two whole positive values by repeated remainders.
double commonDivisor(double p, double q) {
  while (q != 0.0) {
    const double r = p - q * std::trunc(p / q);
    p = q;
    q = r;
  }
  return p;
}

// A lattice point (m, y) beside the line of direction (b, a) through the origin.
struct Neighbour {
  double m = 0.0;
  double y = 0.0;
};

std::optional<Neighbour> rectangularNeighbour(double a, double b) {
  for (double m = 0.0; m <= b; m += 1.0) {
    for (double sign : {1.0, -1.0}) {
      const double y = (a * m + sign) / b;
      if (isWhole(y)) return Neighbour{m, y};
    }
  }
  return std::nullopt;
}

// Running-bond lattice points are (i + j/2, j): odd rows at half-integer x, even rows at whole x.
std::optional<Neighbour> runningBondNeighbour(double& a, double& b) {
  while (isOdd(a)) {
    a *= 2.0;
    b *= 2.0;
  }
  while (isOdd(a / 2.0) && isOdd(b)) {
    a /= 2.0;
    b /= 2.0;
  }
  const bool anyRow = isOdd(a) && isHalfInteger(b);
  for (double m = 0.0; m <= b; m += 0.5) {
    for (double sign : {1.0, -1.0}) {
      const double y = (a * m + sign) / b;
      if (!isWhole(y)) continue;
      const bool oddRow = isHalfInteger(m) && isOdd(y);
      const bool evenRow = isWhole(m) && isWhole(y / 2.0);
      if (oddRow || (anyRow && evenRow)) return Neighbour{m, y};
    }
  }
  return std::nullopt;
}

HatchLine rowOfDots(TileLattice lattice, double k, double x1, double y1) {
  HatchLine dots;
  dots.x0 = x1;
  dots.y0 = y1 * k;
  dots.dx = lattice == TileLattice::Rectangular ? 0.0 : 0.5;
  dots.dy = k;
  dots.dash = 0.0;
  dots.gap = -1.0;
  return dots;
}

}  // namespace

std::optional<HatchLine> hatchLineForSegment(TileLattice lattice, double k, double x1, double y1,
                                             double x2, double y2) {
  if (std::fabs(x2 - x1) < kCoincident && std::fabs(y2 - y1) < kCoincident)
    return rowOfDots(lattice, k, x1, y1);

  const auto gx1 = snapToGrid(x1), gy1 = snapToGrid(y1), gx2 = snapToGrid(x2), gy2 = snapToGrid(y2);
  if (!gx1 || !gy1 || !gx2 || !gy2) return std::nullopt;
  double X1 = *gx1, Y1 = *gy1, X2 = *gx2, Y2 = *gy2;
  if (Y1 > Y2) {
    std::swap(X1, X2);
    std::swap(Y1, Y2);
  }
  double a = Y2 - Y1;  // rise, never negative
  double b = X2 - X1;  // run
  const double length = std::sqrt(a * a * k * k + b * b);
  if (a == 0.0 && b == 0.0) return std::nullopt;
  const double s = b >= 0.0 ? 1.0 : -1.0;
  b = std::fabs(b);

  const bool rectangular = lattice == TileLattice::Rectangular;
  const double half = rectangular ? 1.0 : 0.5;  // the x of the first lattice point in the next row
  HatchLine line;
  Neighbour n;
  if (a == 0.0) {
    n = {half, 1.0};
    b = 1.0;
  } else if (b == 0.0) {
    n = {half, rectangular ? 0.0 : 1.0};
    a = rectangular ? 1.0 : 2.0;
    line.angle = 90.0;
  } else if (a == b) {
    n = {half, rectangular ? 0.0 : 1.0};
    a = b = rectangular ? 1.0 : 2.0;
  } else {
    const double g = commonDivisor(a, b);
    a /= g;
    b /= g;
    const auto found = rectangular ? rectangularNeighbour(a, b) : runningBondNeighbour(a, b);
    if (!found) return std::nullopt;
    n = *found;
  }

  if (s < 0.0) {
    n.m = -n.m;
    b = -b;
  }
  a *= k;
  Y1 *= k;
  n.y *= k;
  if (b != 0.0) line.angle = std::atan(a / b) * 180.0 / std::numbers::pi;
  line.x0 = X1 / kGridSteps;
  line.y0 = Y1 / kGridSteps;
  const double period = std::sqrt(a * a + b * b);
  // A vertical segment in a tile of no height has no direction to repeat along.
  if (!(period > 0.0)) return std::nullopt;
  line.dy = (b * n.y - a * n.m) / period;
  // Rounding may leave the square a hair below zero; the shift is the non-negative root.
  line.dx = std::sqrt(std::fmax(0.0, n.m * n.m + n.y * n.y - line.dy * line.dy));
  line.dash = length / kGridSteps;
  line.gap = line.dash - period;
  if (s < 0.0) line.angle += 180.0;
  return line;
}

namespace {

int hatchLineFunction(const resbuf* rb, TileLattice lattice) {
  double k, x1, y1, x2, y2;
  if (!takeNumber(rb, k) || !takeNumber(rb, x1) || !takeNumber(rb, y1) || !takeNumber(rb, x2) ||
      !takeNumber(rb, y2))
    return RTNORM;
  const auto line = hatchLineForSegment(lattice, k, x1, y1, x2, y2);
  if (!line) return RTNORM;
  const zyn::common::ResbufPtr list(acutBuildList(RTREAL, line->angle, RTREAL, line->x0, RTREAL, line->y0,
                                                  RTREAL, line->dx, RTREAL, line->dy, RTREAL, line->dash, RTREAL,
                                                  line->gap, 0));
  if (list == nullptr) return RTNORM;
  acedRetList(list.get());
  return RTNORM;
}

}  // namespace

int lsp_mkpata(resbuf* args) { return hatchLineFunction(args, TileLattice::Rectangular); }

int lsp_mkpatb(resbuf* args) { return hatchLineFunction(args, TileLattice::RunningBond); }

}  // namespace zyn::geometry
