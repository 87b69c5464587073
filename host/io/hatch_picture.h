// A hatch as primitives in its own system: an even-odd fill of its paths, or the pieces of
// its pattern's lines inside them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "db/object.h"
#include "io/hatch_pattern.h"
#include "io/picture.h"

namespace zyn::io {

// The hatch's primitives (source "HATCH", in the colour given). Islands follow the hatch's
// style; the pattern is the lines the hatch holds, else the one of its name in patterns
// (upper-case names), at its angle and scale. A pattern that is missing, or finer than
// maxSegments pieces, leaves the paths' outlines; what went wrong is added to problems.
std::vector<Primitive> hatchPrimitives(const db::Object& hatch, int colour,
                                       const std::map<std::string, HatchPattern>& patterns, size_t maxSegments,
                                       std::vector<std::string>& problems);

}  // namespace zyn::io
