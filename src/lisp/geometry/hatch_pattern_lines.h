// One segment of a pattern tile as a hatch-pattern line definition that repeats it in every
// tile of a rectangular or running-bond lattice.
#pragma once

#include <optional>

namespace zyn::geometry {

// The seven numbers of a hatch-pattern line: angle in degrees, origin, the shift along the line
// (dx) and across it (dy) from one line of the family to the next, dash and gap.
struct HatchLine {
  double angle = 0.0;
  double x0 = 0.0;
  double y0 = 0.0;
  double dx = 0.0;
  double dy = 0.0;
  double dash = 0.0;
  double gap = 0.0;
};

// Rectangular: every tile one unit right of, or k above, its neighbour. RunningBond: every row
// of tiles shifted by half a tile against the row below.
enum class TileLattice { Rectangular, RunningBond };

// The segment (x1, y1)-(x2, y2) of a tile 1 wide and k high, in tile units (y scaled by k).
// Coordinates snap to 210 steps per unit. Nothing when both ends snap to one grid point, a
// coordinate lies beyond the grid's 32-bit range, or the stretched segment has no length.
std::optional<HatchLine> hatchLineForSegment(TileLattice lattice, double k, double x1, double y1,
                                             double x2, double y2);

}  // namespace zyn::geometry
