// MTEXT: kept as its group list; a paragraph text box at a WCS point (10) with its X direction
// (11, WCS, or the rotation 50 in the entity system), its text height (40), its box width (41)
// and the point of the box it is attached by (71).
#include <algorithm>
#include <cmath>

#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

Point3 directionOf(const Object& o, const Point3& normal) {
  if (const Group* g = o.find(11); g && g->point() && length(*g->point()) > 0) return unit(*g->point());
  Point3 ax, ay;
  ocsAxes(normal, ax, ay);
  const double rot = o.real(50);
  return std::cos(rot) * ax + std::sin(rot) * ay;
}

// The attachment of a box read the other way along its baseline (left and right change places)
// or upside down (top and bottom change places); 1 to 9 run top left to bottom right by rows.
int swappedAttachment(int attachment, bool columns) {
  if (attachment < 1 || attachment > 9) return attachment;
  const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
  return columns ? row * 3 + (2 - column) + 1 : (2 - row) * 3 + column + 1;
}

void scaleIfPresent(Object& o, int code, double factor) {
  if (o.find(code)) setReal(o, code, o.real(code) * factor);
}

bool transform(Database&, Object& o, const Matrix3d& m, const TransformOptions& options, std::string* error) {
  const Point3 n = extrusionOf(o);
  const Point3 dir = directionOf(o, n), up = cross(n, dir);
  const Point3 x = m.vector(dir), y = m.vector(up);
  const double lx = length(x), ly = length(y);
  if (lx < 1e-14 || ly < 1e-14) {
    if (error) *error = "the transformation collapses the text";
    return false;
  }
  if (std::fabs(lx - ly) > 1e-9 * std::max(lx, ly) || std::fabs(dot(x, y)) > 1e-9 * lx * ly) {
    if (error) *error = "a paragraph text cannot be scaled unevenly";
    return false;
  }
  // Mirrored, the box's own axes make it read backwards seen from where it was read; kept
  // readable, it faces that side again and runs backwards or upside down along its baseline.
  Point3 newDir = unit(x), normal = unit(cross(x, y));
  if (isMirror(m) && options.readableText) {
    const bool backward = mirrorReadsBackward(dir, x);
    if (backward) newDir = Point3{} - newDir;
    normal = Point3{} - normal;
    if (Group* g = o.find(71)) g->value = int32_t(swappedAttachment(int(g->integer()), backward));
  }
  setPoint(o, 10, m.point(o.point(10)));
  const bool directionGiven = o.find(11) || o.find(50);
  setPoint(o, 11, newDir);
  setReal(o, 50, angleIn(newDir, normal));
  if (!directionGiven) o.set(11, newDir);
  for (int code : {40, 41, 42, 43, 46}) scaleIfPresent(o, code, lx);
  if (o.find(210)) setPoint(o, 210, normal);
  else if (!(normal == Point3{0, 0, 1})) o.set(210, normal);
  return true;
}

// The box: the width given (or a height a character of the longest line), the lines a height
// and two thirds apart, placed by the attachment.
bool extents(const Object& o, Extents& out) {
  const Point3 n = extrusionOf(o);
  const double h = o.real(40);
  std::wstring contents;
  for (const Group& g : o.body())
    if ((g.code == 3 || g.code == 1) && g.str()) contents += *g.str();
  size_t lines = 1, longest = 0, current = 0;
  for (size_t i = 0; i < contents.size(); ++i) {
    if (contents.compare(i, 2, L"\\P") == 0) ++lines, current = 0, ++i;
    else longest = std::max(longest, ++current);
  }
  const double width = o.real(41) > 0 ? o.real(41) : double(longest) * h;
  const double height = h * (1 + double(lines - 1) * 5.0 / 3.0 * o.real(44, 1));
  const int attachment = std::clamp(int(o.integer(71, 1)), 1, 9);
  const double left = -0.5 * width * ((attachment - 1) % 3), top = 0.5 * height * ((attachment - 1) / 3);
  const Point3 dir = directionOf(o, n), up = cross(n, dir), at = o.point(10);
  for (double u : {left, left + width})
    for (double v : {top, top - height}) out.add(at + u * dir + v * up);
  return true;
}

}  // namespace

constexpr EntityType kMtextType{.name = L"MTEXT", .system = PointSystem::World, .extents = extents,
                                .transform = transform};

}  // namespace zyn::db
