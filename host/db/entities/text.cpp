// TEXT: one line of text at a point of the entity system.
#include "db/entities/text.h"

#include <cmath>

#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/field_builders.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = textFields(true);
  s.head.insert(s.head.end(), {marker(L"AcDbText"), num(73, 0, L"vertical justification")});
}

}  // namespace

std::vector<FieldSpec> textFields(bool valueRequired) {
  using namespace fields;
  return {marker(L"AcDbText"), opt(39, L"thickness"), req(10, L"insertion point"), req(40, L"height"),
          valueRequired ? req(1, L"text") : text(1, L"", L"text"), num(50, 0, L"rotation"),
          num(41, 1, L"width factor"), num(51, 0, L"oblique angle"), text(7, L"Standard", L"style"),
          num(71, 0, L"generation flags"), num(72, 0, L"horizontal justification"),
          point(11, {}, L"alignment point"), extrusion()};
}

bool textExtents(const Object& o, Extents& out) {
  const Point3 n = extrusionOf(o);
  const Group* value = o.find(1);
  const size_t chars = value && value->str() ? value->str()->size() : 0;
  const double h = o.real(40), w = double(chars) * h * o.real(41, 1), rot = o.real(50);
  const Point3 base = o.point(10);
  for (Point3 corner : {Point3{0, 0, 0}, Point3{w, 0, 0}, Point3{w, h, 0}, Point3{0, h, 0}}) {
    const Point3 p{base.x + corner.x * std::cos(rot) - corner.y * std::sin(rot),
                   base.y + corner.x * std::sin(rot) + corner.y * std::cos(rot), base.z};
    out.add(ocsToWcs(p, n));
  }
  return true;
}

namespace {

constexpr int kBackward = 2, kUpsideDown = 4;
enum Horizontal { kLeft = 0, kCentre = 1, kRight = 2, kAligned = 3, kMiddle = 4, kFit = 5 };
enum Vertical { kBottom = 1, kTop = 3 };

// Where a mirrored text that is kept reading left to right starts and ends: its box is the
// mirror of the old one, so a left-justified text becomes right-justified at the mirrored
// point and the other way round. `start` and `end` are the mirrored points 10 and 11 (WCS),
// `along` the new baseline direction and `width` the text's width along it.
void readableEnds(Object& o, Point3& start, Point3& end, const Point3& along, double width) {
  Group* justification = o.find(72);
  const int h = justification ? int(justification->integer()) : kLeft;
  const Point3 mirroredStart = start, mirroredEnd = end;
  switch (h) {
    case kAligned:
    case kFit:  // the text runs between its two points: the other way now
      start = mirroredEnd, end = mirroredStart;
      return;
    case kLeft:
      if (justification) justification->value = int32_t(kRight);
      end = mirroredStart;
      start = mirroredStart - width * along;
      return;
    case kRight:
      if (justification) justification->value = int32_t(kLeft);
      start = mirroredEnd;
      return;
    default:  // centred: the alignment point stays; the start is at the box's other end
      start = mirroredStart - width * along;
  }
}

// The vertical justification of a text kept readable after a mirror in a level line: top and
// bottom change places (the baseline and the middle stay).
void swapTopAndBottom(Object& o) {
  Group* g = o.find(o.type() == L"TEXT" ? 73 : 74);
  if (!g) return;
  if (g->integer() == kBottom) g->value = int32_t(kTop);
  else if (g->integer() == kTop) g->value = int32_t(kBottom);
}

}  // namespace

bool transformText(Database&, Object& o, const Matrix3d& m, const TransformOptions& options, std::string* error) {
  const Point3 n = extrusionOf(o);
  PlaneMap pm = planeMap(m, n);
  const double rot = o.real(50);
  Point3 ax, ay;
  ocsAxes(n, ax, ay);
  const Point3 dir = std::cos(rot) * ax + std::sin(rot) * ay;
  const Point3 up = -std::sin(rot) * ax + std::cos(rot) * ay;
  const Point3 mdir = m.vector(dir), mup = m.vector(up);
  if (length(mdir) < 1e-14 || length(mup) < 1e-14) {
    if (error) *error = "the transformation collapses the text";
    return false;
  }
  // A mirror of a text out of the XY plane turns its normal over; kept readable, the text
  // stays facing the side it faced, and is reversed within its plane like a level one.
  if (options.readableText && !pm.flipped && isMirror(m)) {
    pm.normal = unitOr(m.vector(n), n);
    pm.flipped = true;
  }
  const bool backward = pm.flipped && mirrorReadsBackward(dir, mdir);
  const Point3 along = unit(backward ? Point3{} - mdir : mdir);
  Point3 start = m.point(ocsToWcs(o.point(10), n)), end = m.point(ocsToWcs(o.point(11), n));
  const double height = o.real(40) * length(mup), widthFactor = o.real(41, 1) * length(mdir) / length(mup);
  if (pm.flipped && options.readableText) {
    if (backward) {
      const size_t chars = o.find(1) && o.find(1)->str() ? o.find(1)->str()->size() : 0;
      readableEnds(o, start, end, along, double(chars) * height * widthFactor);
    } else {
      swapTopAndBottom(o);
    }
  } else if (pm.flipped) {
    if (Group* g = o.find(71)) g->value = int32_t(g->integer() ^ (backward ? kBackward : kUpsideDown));
  }
  setPoint(o, 10, wcsToOcs(start, pm.normal));
  setPoint(o, 11, wcsToOcs(end, pm.normal));
  setReal(o, 40, height);
  setReal(o, 41, widthFactor);
  setReal(o, 50, angleIn(along, pm.normal));
  setPoint(o, 210, pm.normal);
  return true;
}

constexpr EntityType kTextType{.name = L"TEXT", .describe = describe, .system = PointSystem::Object,
                               .extents = textExtents, .transform = transformText};

}  // namespace zyn::db
