// ARC: a circle's part counter-clockwise from the start angle (50) to the end angle (51).
#include <cmath>

#include "db/entities/circle.h"
#include "db/entities/entity_type.h"
#include "db/field_builders.h"
#include "db/ocs.h"

namespace zyn::db {

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = circleFields();
  s.head.insert(s.head.end(), {marker(L"AcDbArc"), req(50, L"start angle"), req(51, L"end angle")});
}

bool curves(const Database&, const Object& o, std::vector<CurvePiece>& out) {
  const double start = o.angle(50);
  double span = std::fmod(o.angle(51) - start, kTwoPi);
  if (span < 0) span += kTwoPi;
  if (span < 1e-12) span = kTwoPi;  // equal angles: the whole circle
  out.push_back(arcInSystem(extrusionOf(o), o.point(10), o.real(40), start, span));
  return true;
}

}  // namespace

constexpr EntityType kArcType{.name = L"ARC", .describe = describe, .system = PointSystem::Object,
                              .curves = curves, .transform = transformCircular};

}  // namespace zyn::db
