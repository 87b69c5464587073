// LINE: a segment between two WCS points.
#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/field_builders.h"

namespace zyn::db {

namespace {

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = {marker(L"AcDbLine"), opt(39, L"thickness"), req(10, L"start"), req(11, L"end"), extrusion()};
}

bool curves(const Database&, const Object& o, std::vector<CurvePiece>& out) {
  CurvePiece p;
  p.a = o.point(10), p.b = o.point(11);
  out.push_back(p);
  return true;
}

}  // namespace

constexpr EntityType kLineType{.name = L"LINE", .describe = describe, .system = PointSystem::World,
                               .curves = curves, .transform = transformWorldPoints};

}  // namespace zyn::db
