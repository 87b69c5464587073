// Hatch-pattern lines: segments that give no line, and a check that the line family of each
// result redraws its segment in every tile of a 10 x 10 block and draws nothing else there. The
// documented definitions, as mkpata and mkpatb give them, are in
// tests/scenarios/hatch_pattern_lines.cases.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "lisp/geometry/hatch_pattern_lines.h"

using namespace zyn::geometry;

namespace {

using zyn::geometry::HatchLine;
using zyn::geometry::hatchLineForSegment;
using zyn::geometry::TileLattice;

TEST(HatchPatternLines, SegmentsThatSnapTogetherOrLeaveTheGridGiveNothing) {
  EXPECT_FALSE(hatchLineForSegment(TileLattice::RunningBond, 1, 0.1, 0.5, 0.102, 0.5))
      << "0.002 apart: both ends snap to grid step 21, in running bond too";
  EXPECT_FALSE(hatchLineForSegment(TileLattice::Rectangular, 1, 0, 0, 2e7, 0.5))
      << "210 * 2e7 is beyond the 32-bit grid";
  EXPECT_FALSE(hatchLineForSegment(TileLattice::Rectangular, 0, 0.5, 0, 0.5, 1))
      << "a vertical segment in a tile of height 0 has no length to repeat";
}

// ---- the family of lines a definition describes ---------------------------------------------

struct Vec {
  double x, y;
};

// Grid snapping as the definition assumes it: 210 steps per unit, halves away from zero.
double snap(double v) {
  return static_cast<int>(v > 0 ? 210 * v + 0.5 : 210 * v - 0.5) / 210.0;
}

class Family {
 public:
  explicit Family(const HatchLine& h) : h_(h) {
    const double a = h.angle * std::numbers::pi / 180.0;
    u_ = {std::cos(a), std::sin(a)};
    v_ = {-u_.y, u_.x};
    period_ = h.dash - h.gap;
  }
  double period() const { return period_; }
  double dy() const { return h_.dy; }
  double dx() const { return h_.dx; }

  // The start of dash p on line n.
  Vec dashStart(int n, int p) const {
    const double along = n * h_.dx + p * period_, across = n * h_.dy;
    return {h_.x0 + along * u_.x + across * v_.x, h_.y0 + along * u_.y + across * v_.y};
  }
  // A segment from s of the given length along the family's direction is one whole dash.
  bool isDash(Vec s, Vec e) const {
    const Vec rel{s.x - h_.x0, s.y - h_.y0};
    const double across = rel.x * v_.x + rel.y * v_.y;
    const double n = h_.dy == 0 ? 0 : std::round(across / h_.dy);
    if (std::fabs(across - n * h_.dy) > 1e-9) return false;
    const double along = rel.x * u_.x + rel.y * u_.y - n * h_.dx;
    const double p = std::round(along / period_);
    if (std::fabs(along - p * period_) > 1e-9) return false;
    const double len = (e.x - s.x) * u_.x + (e.y - s.y) * u_.y;
    const double off = -(e.x - s.x) * u_.y + (e.y - s.y) * u_.x;
    return std::fabs(len - h_.dash) < 1e-9 && std::fabs(off) < 1e-9;
  }

 private:
  HatchLine h_;
  Vec u_, v_;
  double period_;
};

struct Segment {
  TileLattice lattice;
  double k, x1, y1, x2, y2;
};

std::string describe(const Segment& s) {
  std::ostringstream o;
  o << (s.lattice == TileLattice::Rectangular ? "rectangular" : "running bond") << " k " << s.k
    << " (" << s.x1 << " " << s.y1 << ")-(" << s.x2 << " " << s.y2 << ")";
  return o.str();
}

TEST(HatchPatternLines, TheFamilyRedrawsTheSegmentInEveryTileAndNothingElse) {
  const double pairs[][5] = {
      {1, 0, 0, 1, 0},        {1, 0, 0, 0, 1},       {1, 0, 0, 1, 0.5},   {1, 1, 0, 0, 0.5},
      {2, 0, 0, 1, 0.5},      {1, 0.2, 0.3, 0.7, 0.6}, {1, 0, 0, 1, 1},   {1, 0.5, 0.2, 0.5, 0.9},
      {1, 0.1, 0.1, 0.3, 0.9}, {1.5, 0.25, 0.1, 0.6, 0.8}, {1, 0.8, 0.2, 0.1, 0.7},
      {1, 0.6, 0.9, 0.2, 0.9}, {0.5, 0, 0, 0.5, 1},  {1, 0, 0, 0.5, 1},   {1, 0.1, 0.2, 0.4, 0.8},
      {1, 0, 0, 0.25, 1},     {1, 0.3, 0.3, 0.3004, 0.3}, {1, 0.9, 0.1, 0.1, 0.5},
  };
  for (TileLattice lattice : {TileLattice::Rectangular, TileLattice::RunningBond}) {
    for (const auto& q : pairs) {
      const Segment seg{lattice, q[0], q[1], q[2], q[3], q[4]};
      SCOPED_TRACE(describe(seg));
      const auto h = hatchLineForSegment(lattice, seg.k, seg.x1, seg.y1, seg.x2, seg.y2);
      ASSERT_TRUE(h.has_value());
      const Family family(*h);
      const bool dots = std::fabs(seg.x2 - seg.x1) < 0.001 && std::fabs(seg.y2 - seg.y1) < 0.001;
      Vec p1 = dots ? Vec{seg.x1, seg.y1 * seg.k} : Vec{snap(seg.x1), snap(seg.y1) * seg.k};
      Vec p2 = dots ? p1 : Vec{snap(seg.x2), snap(seg.y2) * seg.k};
      const double shift = lattice == TileLattice::RunningBond ? 0.5 : 0.0;

      // Every tile of the block holds its copy of the segment as one dash (either direction).
      for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < 10; ++i) {
          const Vec t{i + j * shift, j * seg.k};
          const Vec a{p1.x + t.x, p1.y + t.y}, b{p2.x + t.x, p2.y + t.y};
          EXPECT_TRUE(family.isDash(a, b) || family.isDash(b, a)) << "tile " << i << "," << j;
        }
      }
      // Every dash that starts well inside the block starts at a tile's copy of an end point.
      int inside = 0;
      const double reach = 30.0 * std::fmax(1.0, seg.k);
      const int lines = family.dy() == 0 ? 0 : static_cast<int>(reach / std::fabs(family.dy())) + 2;
      for (int n = -lines; n <= lines; ++n) {
        const int dashes = static_cast<int>((reach + std::fabs(n * family.dx())) / family.period()) + 2;
        for (int p = -dashes; p <= dashes; ++p) {
          const Vec s = family.dashStart(n, p);
          if (s.x < 3 || s.x > 7 || s.y < 3 * seg.k || s.y > 7 * seg.k) continue;
          ++inside;
          bool atTile = false;
          for (const Vec& end : {p1, p2}) {
            const double j = (s.y - end.y) / seg.k, i = s.x - end.x - j * shift;
            atTile = atTile || (std::fabs(j - std::round(j)) < 1e-9 && std::fabs(i - std::round(i)) < 1e-9);
          }
          EXPECT_TRUE(atTile) << "a dash at (" << s.x << " " << s.y << ") belongs to no tile";
        }
      }
      EXPECT_GT(inside, 0);
    }
  }
}

}  // namespace
