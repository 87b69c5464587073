// Hatch fills and patterns: the paths chosen by the island style, then filled or cut into
// the pattern's pieces.
#include "io/hatch_picture.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

#include "io/hatch_boundary.h"
#include "platform/utf8.h"

namespace zyn::io {
namespace {

constexpr double kPi = std::numbers::pi;

// The hatch's own lines, or its pattern's placed at its angle and scale.
std::vector<PatternLine> hatchLines(const db::Object& e, const std::string& name,
                                    const std::map<std::string, HatchPattern>& patterns) {
  std::vector<PatternLine> lines;
  const db::Groups& g = e.body();
  size_t i = 0;
  while (i < g.size() && g[i].code != 78) ++i;
  // The lines the hatch holds are already turned and scaled; the angles are degrees.
  for (; i < g.size(); ++i) {
    if (g[i].code != 53) continue;
    PatternLine l;
    l.angle = g[i].real() * kPi / 180;
    auto next = [&](int code) { return i + 1 < g.size() && g[i + 1].code == code ? g[++i].real() : 0.0; };
    l.x = next(43), l.y = next(44);
    // The offset from one line to the next is a vector of the hatch's system.
    const double ox = next(45), oy = next(46), c = std::cos(l.angle), s = std::sin(l.angle);
    l.shift = ox * c + oy * s, l.spacing = -ox * s + oy * c;
    if (i + 1 < g.size() && g[i + 1].code == 79) {
      long dashes = static_cast<long>(g[++i].integer());
      for (long k = 0; k < dashes && i + 1 < g.size() && g[i + 1].code == 49; ++k) l.dashes.push_back(g[++i].real());
    }
    lines.push_back(std::move(l));
  }
  if (!lines.empty()) return lines;
  auto found = patterns.find(name);
  if (found == patterns.end()) return lines;
  const double scale = e.real(41, 1) > 0 ? e.real(41, 1) : 1;
  for (const PatternLine& l : found->second.lines)
    lines.push_back(placedPatternLine(l, e.real(52, 0) * kPi / 180, scale));
  return lines;
}

// How many of the other rings hold the ring's first point.
int nestingDepth(const std::vector<Ring>& rings, size_t which) {
  const PicturePoint p = rings[which].front();
  int depth = 0;
  for (size_t r = 0; r < rings.size(); ++r) {
    if (r == which) continue;
    bool inside = false;
    const Ring& ring = rings[r];
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
          p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
        inside = !inside;
    }
    depth += inside;
  }
  return depth;
}

Primitive primitive(PrimitiveKind kind, int colour) {
  Primitive p;
  p.kind = kind;
  p.colour = colour;
  p.source = "HATCH";
  return p;
}

Primitive outline(const Ring& ring, int colour) {
  Primitive p = primitive(PrimitiveKind::Path, colour);
  for (const PicturePoint& q : ring) p.vertices.push_back({q.x, q.y, 0});
  p.closed = true;
  return p;
}

}  // namespace

std::vector<Primitive> hatchPrimitives(const db::Object& e, int colour,
                                       const std::map<std::string, HatchPattern>& patterns, size_t maxSegments,
                                       std::vector<std::string>& problems) {
  std::vector<Primitive> out;
  HatchBoundary boundary = hatchBoundary(e, problems);
  // Islands: the normal style fills between every level of paths (even-odd); "outer" fills
  // only between the outermost paths and the islands right inside them; "ignore" fills the
  // outermost paths whole.
  std::vector<Ring> rings;
  const long style = e.integer(75, 0);
  const int deepest = style == 1 ? 1 : style == 2 ? 0 : std::numeric_limits<int>::max();
  for (size_t i = 0; i < boundary.rings.size(); ++i)
    if (nestingDepth(boundary.rings, i) <= deepest) rings.push_back(boundary.rings[i]);
  if (rings.empty()) return out;
  std::string name = toUtf8(e.text(2));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if ((e.integer(70, 0) & 1) || name == "SOLID") {
    Primitive p = primitive(PrimitiveKind::Fill, colour);
    for (const Ring& ring : rings) {
      if (!p.vertices.empty()) p.rings.push_back(p.vertices.size());
      for (const PicturePoint& q : ring) p.vertices.push_back({q.x, q.y, 0});
    }
    out.push_back(std::move(p));
    return out;
  }
  std::vector<PatternLine> lines = hatchLines(e, name, patterns);
  if (lines.empty()) {
    problems.push_back("hatch pattern " + name + " is not in the pattern file; its hatches are drawn as outlines");
    for (const Ring& ring : rings) out.push_back(outline(ring, colour));
    return out;
  }
  std::vector<PatternSegment> segments;
  for (const PatternLine& line : lines) {
    if (!patternSegments(line, rings, maxSegments, segments) || segments.size() > maxSegments) {
      problems.push_back("hatch pattern " + name + " is too fine at its scale to draw; drawn as its outline");
      for (const Ring& ring : rings) out.push_back(outline(ring, colour));
      return out;
    }
  }
  for (const PatternSegment& s : segments) {
    const bool dot = s.a.x == s.b.x && s.a.y == s.b.y;
    Primitive p = primitive(dot ? PrimitiveKind::Dot : PrimitiveKind::Path, colour);
    p.vertices = {{s.a.x, s.a.y, 0}};
    if (!dot) p.vertices.push_back({s.b.x, s.b.y, 0});
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace zyn::io
