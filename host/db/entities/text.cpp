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

bool transformText(Database&, Object& o, const Matrix3d& m, std::wstring* why) {
  const Point3 n = extrusionOf(o);
  const PlaneMap pm = planeMap(m, n);
  const double rot = o.real(50);
  Point3 ax, ay;
  ocsAxes(n, ax, ay);
  const Point3 dir = std::cos(rot) * ax + std::sin(rot) * ay;
  const Point3 up = -std::sin(rot) * ax + std::cos(rot) * ay;
  const Point3 mdir = m.vector(dir), mup = m.vector(up);
  if (length(mdir) < 1e-14 || length(mup) < 1e-14) {
    if (why) *why = L"the transformation collapses the text";
    return false;
  }
  setPoint(o, 10, movePoint(m, o.point(10), n, pm.normal));
  setPoint(o, 11, movePoint(m, o.point(11), n, pm.normal));
  setReal(o, 40, o.real(40) * length(mup));
  setReal(o, 41, o.real(41, 1) * length(mdir) / length(mup));
  setReal(o, 50, angleIn(mdir, pm.normal));
  if (pm.flipped)
    if (Group* g = o.find(71)) g->value = int32_t(g->integer() ^ 4);  // upside down
  setPoint(o, 210, pm.normal);
  return true;
}

constexpr EntityType kTextType{.name = L"TEXT", .describe = describe, .system = PointSystem::Object,
                               .extents = textExtents, .transform = transformText};

}  // namespace zyn::db
