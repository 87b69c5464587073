// A hatch's boundary paths as closed outlines of straight edges, in the hatch's own system.
#pragma once

#include <vector>

#include "db/object.h"
#include "io/hatch_pattern.h"

namespace zyn::io {

struct HatchBoundary {
  std::vector<Ring> rings;   // every path: outer, islands, islands in islands
  std::vector<int> flags;    // each path's flags (1 external, 2 polyline, 16 outermost, ...)
};

// The paths of the hatch's groups (polyline paths with their bulges; edge paths of lines,
// arcs, elliptic arcs and splines); a path that cannot be read is left out and named in problems.
HatchBoundary hatchBoundary(const db::Object& hatch, std::vector<std::string>& problems);

}  // namespace zyn::io
