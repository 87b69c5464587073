// Hatch patterns: the families of parallel dashed lines of a pattern file (.pat), and the
// segments of a family inside a boundary.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "io/picture.h"

namespace zyn::io {

// A family of parallel lines: through the origin at the angle (radians), each next line moved
// by shift along the line and spacing across it; dashes drawn (positive), gaps (negative),
// dots (zero), repeating; no dashes: a solid line.
struct PatternLine {
  double angle = 0, x = 0, y = 0, shift = 0, spacing = 0;
  std::vector<double> dashes;
};

struct HatchPattern {
  std::string name;  // upper case
  std::vector<PatternLine> lines;
};

// The patterns of a pattern file's text by upper-case name; lines that cannot be read are
// named in problems (with their line number) and left out.
std::map<std::string, HatchPattern> parsePatternFile(const std::string& text, std::vector<std::string>& problems);

// The family turned by angle (radians) and scaled about the drawing's origin, as a hatch's
// pattern angle and scale place it.
PatternLine placedPatternLine(const PatternLine& line, double angle, double scale);

// A closed outline as straight edges.
using Ring = std::vector<PicturePoint>;

struct PatternSegment {
  PicturePoint a, b;  // a == b for a dot
};

// The pieces of the family's lines inside the rings, inside meaning crossed an odd number of
// times (so an island inside a boundary is left open, and one inside that is filled again).
// False, with nothing added, when the family would give more than maxSegments pieces.
bool patternSegments(const PatternLine& line, const std::vector<Ring>& rings, size_t maxSegments,
                     std::vector<PatternSegment>& out);

}  // namespace zyn::io
