// VERTEX: a point of an old-style polyline, in its polyline's system; it moves with it.
#include "db/entities/polyline.h"
#include "db/field_builders.h"

namespace zyn::db {

namespace {

const wchar_t* vertexClass(const Groups& input) {
  const Group* flags = findGroup(input, 70);
  const int f = flags ? int(flags->integer()) : 0;
  if (f & 32) return L"AcDb3dPolylineVertex";
  if ((f & 128) && (f & 64)) return L"AcDbPolyFaceMeshVertex";
  if (f & 128) return L"AcDbFaceRecord";
  if (f & 64) return L"AcDbPolygonMeshVertex";
  return L"AcDb2dVertex";
}

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = {marker(L"AcDbVertex"), dynamicMarker(), req(10, L"location"), opt(40, L"start width"),
            opt(41, L"end width"), num(42, 0, L"bulge"), num(70, 0, L"flags"), opt(50, L"tangent"),
            opt(71, L"first face vertex"), opt(72, L"second face vertex"), opt(73, L"third face vertex"),
            opt(74, L"fourth face vertex"), opt(91, L"vertex id")};
  s.dynamicMarker = vertexClass;
}

PointSystem systemOf(const Database& db, const Object& o) {
  const Object* polyline = db.get(o.owner());
  return polyline && polyline->type() == L"POLYLINE" ? polylineSystem(*polyline) : PointSystem::World;
}

}  // namespace

constexpr EntityType kVertexType{.name = L"VERTEX", .describe = describe, .systemOf = systemOf};

}  // namespace zyn::db
