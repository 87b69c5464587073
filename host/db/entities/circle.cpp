// CIRCLE: a centre and radius in the entity system.
#include "db/entities/circle.h"

#include <cmath>
#include <utility>

#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/field_builders.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;

void describe(TypeSpec& s) { s.head = circleFields(); }

bool curves(const Database&, const Object& o, std::vector<CurvePiece>& out) {
  out.push_back(arcInSystem(extrusionOf(o), o.point(10), o.real(40), 0, kTwoPi));
  return true;
}

}  // namespace

std::vector<FieldSpec> circleFields() {
  using namespace fields;
  return {marker(L"AcDbCircle"), opt(39, L"thickness"), req(10, L"center"), req(40, L"radius"), extrusion()};
}

bool transformCircular(Database&, Object& o, const Matrix3d& m, const TransformOptions&, std::string* error) {
  const Point3 n = extrusionOf(o);
  const PlaneMap pm = planeMap(m, n);
  if (!pm.even) {
    if (error) *error = "a circle or arc cannot be scaled unevenly";
    return false;
  }
  const Point3 centre = o.point(10);
  const double r = o.real(40);
  if (o.type() == L"ARC") {
    const Point3 newCentre = m.point(ocsToWcs(centre, n));
    double angles[2];
    for (int k = 0; k < 2; ++k) {
      const double a = o.real(50 + k);
      const Point3 wcsEnd = ocsToWcs(centre + Point3{r * std::cos(a), r * std::sin(a), 0}, n);
      angles[k] = angleIn(m.point(wcsEnd) - newCentre, pm.normal);
    }
    if (pm.flipped) std::swap(angles[0], angles[1]);
    setReal(o, 50, angles[0]);
    setReal(o, 51, angles[1]);
  }
  setPoint(o, 10, movePoint(m, centre, n, pm.normal));
  setReal(o, 40, r * pm.scale);
  setPoint(o, 210, pm.normal);
  return true;
}

constexpr EntityType kCircleType{.name = L"CIRCLE", .describe = describe, .system = PointSystem::Object,
                                 .curves = curves, .transform = transformCircular};

}  // namespace zyn::db
