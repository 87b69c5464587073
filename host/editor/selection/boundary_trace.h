// The boundary around a point among curves in the XY plane: the curves are cut where they meet,
// loose ends are dropped, and the smallest closed loop that holds the point is walked
// counter-clockwise, starting from the first curve a ray from the point meets.
#pragma once

#include <optional>
#include <vector>

#include "db/curves.h"

namespace zyn::editor {

// One vertex of the loop and the bulge of the piece that leaves it (0 for a straight one).
struct BoundaryVertex {
  double x = 0, y = 0;
  double bulge = 0;
};

// The loop around (x, y), looking first along the direction (dx, dy); nothing when no closed
// loop of the pieces holds the point. Pieces are read in X and Y only.
std::optional<std::vector<BoundaryVertex>> traceBoundary(const std::vector<db::CurvePiece>& pieces, double x,
                                                          double y, double dx = 1, double dy = 0);

}  // namespace zyn::editor
