// INSERT: a block reference at a point of the entity system, scaled and turned; its
// attributes are its children.
#include "db/entities/insert.h"

#include <cmath>

#include "db/entities/entity_type.h"
#include "db/entities/plane_transform.h"
#include "db/entities/text.h"
#include "db/field_builders.h"
#include "db/ocs.h"
#include "db/vector3.h"

namespace zyn::db {

namespace {

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = {marker(L"AcDbBlockReference"), opt(66, L"attributes follow"), req(2, L"block name"),
            req(10, L"insertion point"), num(41, 1, L"x scale"), num(42, 1, L"y scale"),
            num(43, 1, L"z scale"), num(50, 0, L"rotation"), num(70, 0, L"column count"),
            num(71, 0, L"row count"), num(44, 0, L"column spacing"), num(45, 0, L"row spacing"), extrusion()};
}

bool transform(Database& db, Object& o, const Matrix3d& m, const TransformOptions& options, std::string*) {
  const Point3 n = extrusionOf(o);
  const PlaneMap pm = planeMap(m, n);
  const double rot = o.real(50);
  Point3 ax, ay;
  ocsAxes(n, ax, ay);
  const Point3 x = m.vector(std::cos(rot) * ax + std::sin(rot) * ay);
  const Point3 y = m.vector(-std::sin(rot) * ax + std::cos(rot) * ay);
  const Point3 z = m.vector(n);
  setPoint(o, 10, movePoint(m, o.point(10), n, pm.normal));
  setReal(o, 41, o.real(41, 1) * length(x));
  setReal(o, 42, o.real(42, 1) * length(y) * (pm.flipped ? -1 : 1));
  setReal(o, 43, o.real(43, 1) * length(z));
  setReal(o, 50, angleIn(x, pm.normal));
  setPoint(o, 210, pm.normal);
  for (ObjectId id : o.children())
    if (Object* a = db.get(id); a && a->type() == L"ATTRIB") transformText(db, *a, m, options, nullptr);
  return true;
}

}  // namespace

Matrix3d insertMatrix(const Database& db, const Object& insert) {
  const Point3 n = extrusionOf(insert);
  const Object* record = db.get(db.findRecord(TableKind::Block, insert.name()));
  const Object* begin = record ? db.get(record->blockBegin) : nullptr;
  const Point3 base = begin ? begin->point(10) : Point3{};
  Point3 ax, ay;
  ocsAxes(n, ax, ay);
  const double rot = insert.real(50);
  const Point3 x = std::cos(rot) * ax + std::sin(rot) * ay;
  const Point3 y = -std::sin(rot) * ax + std::cos(rot) * ay;
  const Point3 origin = ocsToWcs(insert.point(10), n);
  const Point3 cols[3] = {insert.real(41, 1) * x, insert.real(42, 1) * y, insert.real(43, 1) * n};
  Matrix3d m;
  for (int c = 0; c < 3; ++c) {
    m.m[0][c] = cols[c].x;
    m.m[1][c] = cols[c].y;
    m.m[2][c] = cols[c].z;
  }
  const Point3 shift = origin - m.vector(base);
  m.m[0][3] = shift.x, m.m[1][3] = shift.y, m.m[2][3] = shift.z;
  return m;
}

constexpr EntityType kInsertType{.name = L"INSERT", .describe = describe, .system = PointSystem::Object,
                                 .transform = transform};

}  // namespace zyn::db
