// Device-context shapes into picture primitives.
#include "io/device_context_picture.h"

#include <algorithm>
#include <cmath>

namespace zyn::io {

namespace {

using platform::DrawnShape;

constexpr int kSegmentsPerTurn = 128;

struct EllipseBox {
  double cx, cy, rx, ry;  // picture coordinates
};

EllipseBox boxOf(const DrawnShape& s) {
  const double left = std::min(s.x1, s.x2), right = std::max(s.x1, s.x2);
  const double top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
  return {0.5 * (left + right), -0.5 * (top + bottom), 0.5 * (right - left), 0.5 * (bottom - top)};
}

// The point of the ellipse on the radial at angle a (picture coordinates).
PathVertex onEllipse(const EllipseBox& e, double a) {
  const double c = std::cos(a), s = std::sin(a);
  const double d = std::hypot(e.ry * c, e.rx * s);
  const double r = d > 0.0 ? e.rx * e.ry / d : 0.0;
  return {e.cx + r * c, e.cy + r * s, 0.0};
}

// Counter-clockwise as the screen shows it, from the start angle through sweep.
Primitive ellipsePath(const EllipseBox& e, double start, double sweep, int colour) {
  Primitive p;
  p.kind = PrimitiveKind::Path;
  p.colour = colour;
  p.source = "DC";
  const int steps = std::max(2, int(std::ceil(kSegmentsPerTurn * sweep / (2 * M_PI))));
  for (int i = 0; i <= steps; ++i) p.vertices.push_back(onEllipse(e, start + sweep * i / steps));
  return p;
}

double radialAngle(const EllipseBox& e, int x, int y) { return std::atan2(-double(y) - e.cy, double(x) - e.cx); }

}  // namespace

Picture pictureOfDrawnShapes(const std::vector<DrawnShape>& shapes, int colour) {
  Picture picture;
  for (const DrawnShape& s : shapes) {
    if (s.kind == DrawnShape::Kind::Line) {
      picture.addLine(s.x1, -s.y1, s.x2, -s.y2, colour, "DC");
      continue;
    }
    const EllipseBox e = boxOf(s);
    if (s.kind == DrawnShape::Kind::Ellipse) {
      picture.primitives.push_back(ellipsePath(e, 0.0, 2 * M_PI, colour));
      continue;
    }
    const double start = radialAngle(e, s.x3, s.y3);
    double sweep = radialAngle(e, s.x4, s.y4) - start;
    while (sweep <= 0.0) sweep += 2 * M_PI;  // the same radial twice: the whole ellipse
    picture.primitives.push_back(ellipsePath(e, start, sweep, colour));
  }
  return picture;
}

}  // namespace zyn::io
