// Picture primitives: lines, extents and the area a picture shows.
#include "io/picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zyn::io {

void Picture::addLine(double x1, double y1, double x2, double y2, int colour,
                      const std::string& source) {
  Primitive p;
  p.kind = PrimitiveKind::Path;
  p.vertices = {{x1, y1, 0.0}, {x2, y2, 0.0}};
  p.colour = colour;
  p.source = source;
  primitives.push_back(std::move(p));
}

void Picture::addProblem(const std::string& message) {
  // The same fault met many times (every character of a text missing from its font) is one
  // message for the person reading them.
  if (std::find(problems.begin(), problems.end(), message) == problems.end())
    problems.push_back(message);
}

namespace {

struct Extents {
  bool any = false;
  PictureBox box;
  void add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any) {
      box = {x, y, x, y};
      any = true;
      return;
    }
    box.minX = std::min(box.minX, x);
    box.minY = std::min(box.minY, y);
    box.maxX = std::max(box.maxX, x);
    box.maxY = std::max(box.maxY, y);
  }
};

// The arc from a to b with the bulge: its end points and the quadrant points it passes.
void addBulgeSegment(Extents& e, const PathVertex& a, const PathVertex& b) {
  e.add(a.x, a.y);
  e.add(b.x, b.y);
  if (a.bulge == 0.0) return;
  double dx = b.x - a.x, dy = b.y - a.y;
  double chord = std::hypot(dx, dy);
  if (chord == 0.0) return;
  double sweep = 4.0 * std::atan(a.bulge);  // signed, counter-clockwise positive
  double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  // The centre lies on the chord's perpendicular bisector, on the left for a positive bulge.
  double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
  double sagittaToCentre = radius * std::cos(sweep / 2.0);
  double nx = -dy / chord, ny = dx / chord;
  double sign = sweep > 0 ? 1.0 : -1.0;
  double cx = mx + sign * nx * sagittaToCentre, cy = my + sign * ny * sagittaToCentre;
  double start = std::atan2(a.y - cy, a.x - cx);
  for (int q = -4; q <= 8; ++q) {
    double angle = q * std::numbers::pi / 2.0;
    double rel = sweep > 0 ? angle - start : start - angle;
    rel = std::fmod(rel, 2.0 * std::numbers::pi);
    if (rel < 0) rel += 2.0 * std::numbers::pi;
    if (rel <= std::fabs(sweep)) e.add(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
}

}  // namespace

std::optional<PictureBox> primitiveExtents(const std::vector<Primitive>& primitives) {
  Extents e;
  for (const Primitive& p : primitives) {
    if (p.vertices.empty()) continue;
    switch (p.kind) {
      case PrimitiveKind::Circle:
        e.add(p.vertices[0].x - p.radius, p.vertices[0].y - p.radius);
        e.add(p.vertices[0].x + p.radius, p.vertices[0].y + p.radius);
        break;
      case PrimitiveKind::Path: {
        size_t n = p.vertices.size();
        e.add(p.vertices[0].x, p.vertices[0].y);
        for (size_t i = 0; i + 1 < n; ++i) addBulgeSegment(e, p.vertices[i], p.vertices[i + 1]);
        if (p.closed && n > 1) addBulgeSegment(e, p.vertices[n - 1], p.vertices[0]);
        break;
      }
      case PrimitiveKind::Fill:
      case PrimitiveKind::Dot:
        for (const PathVertex& v : p.vertices) e.add(v.x, v.y);
        break;
      case PrimitiveKind::Text: {
        // The box of the line: along the baseline by its width, up by its height.
        const double c = std::cos(p.text.rotation), s = std::sin(p.text.rotation);
        const double x = p.vertices[0].x, y = p.vertices[0].y, w = p.text.width, h = p.text.height;
        e.add(x, y);
        e.add(x + w * c, y + w * s);
        e.add(x - h * s, y + h * c);
        e.add(x + w * c - h * s, y + w * s + h * c);
        break;
      }
    }
  }
  if (!e.any) return std::nullopt;
  return e.box;
}

PictureBox pictureArea(const Picture& picture) {
  PictureBox box;
  if (picture.frame) box = *picture.frame;
  else if (auto extents = primitiveExtents(picture.primitives)) box = *extents;
  else return {0.0, 0.0, 1.0, 1.0};
  // A single point or a straight horizontal or vertical line still needs an area to show.
  double size = std::max(box.width(), box.height());
  if (size <= 0.0) size = std::max(1.0, std::fabs(box.minX) + std::fabs(box.minY)) * 1e-3;
  if (box.width() < size * 1e-3) box.minX -= size / 2, box.maxX += size / 2;
  if (box.height() < size * 1e-3) box.minY -= size / 2, box.maxY += size / 2;
  return box;
}

void addRecordedVectors(Picture& picture, const std::vector<RecordedVector>& vectors) {
  for (const RecordedVector& v : vectors) {
    picture.addLine(v.x1, v.y1, v.x2, v.y2, v.colour, v.highlighted ? "XOR-HIGHLIGHT" : "XOR");
  }
}

}  // namespace zyn::io
