// POLYLINE: a 2D polyline in its entity system, a 3D polyline or a mesh in the WCS, with its
// VERTEX children and their bulges.
#include "db/entities/polyline.h"

#include "db/entities/plane_transform.h"
#include "db/field_builders.h"
#include "db/ocs.h"

namespace zyn::db {

namespace {

constexpr int k3dPolyline = 8, kPolygonMesh = 16, kPolyfaceMesh = 64;

const wchar_t* polylineClass(const Groups& input) {
  const Group* flags = findGroup(input, 70);
  const int f = flags ? int(flags->integer()) : 0;
  if (f & k3dPolyline) return L"AcDb3dPolyline";
  if (f & kPolygonMesh) return L"AcDbPolygonMesh";
  if (f & kPolyfaceMesh) return L"AcDbPolyFaceMesh";
  return L"AcDb2dPolyline";
}

void describe(TypeSpec& s) {
  using namespace fields;
  s.head = {dynamicMarker(), num(66, 1, L"vertices follow"), point(10, {}, L"elevation"),
            opt(39, L"thickness"), num(70, 0, L"flags"), opt(40, L"default start width"),
            opt(41, L"default end width"), opt(71, L"mesh m count"), opt(72, L"mesh n count"),
            opt(73, L"m smooth density"), opt(74, L"n smooth density"), opt(75, L"smooth surface type"),
            extrusion()};
  s.dynamicMarker = polylineClass;
}

PointSystem systemOf(const Database&, const Object& o) { return polylineSystem(o); }

// The vertices on the curve; a 2D polyline's lie at its elevation (the z of its group 10).
std::vector<BulgeVertex> vertices(const Database& db, const Object& o) {
  const bool flat = polylineSystem(o) == PointSystem::Object;
  const double elevation = o.point(10).z;
  std::vector<BulgeVertex> v;
  for (ObjectId id : o.children()) {
    const Object* vertex = db.get(id);
    if (!vertex || vertex->isErased() || vertex->type() != L"VERTEX") continue;
    if (vertex->integer(70) & 16) continue;  // a spline frame's control point is off the curve
    Point3 p = vertex->point(10);
    if (flat) p.z = elevation;
    v.push_back({p, vertex->real(42)});
  }
  return v;
}

bool curves(const Database& db, const Object& o, std::vector<CurvePiece>& out) {
  const int flags = int(o.integer(70));
  if (flags & (kPolygonMesh | kPolyfaceMesh)) return false;  // meshes go by their extents
  std::vector<BulgeVertex> v = vertices(db, o);
  if (v.empty()) return false;
  polylinePieces(v, flags & 1, extrusionOf(o), polylineSystem(o) == PointSystem::Object, out);
  return true;
}

bool transform(Database& db, Object& o, const Matrix3d& m, const TransformOptions&, std::string*) {
  const Point3 n = extrusionOf(o);
  const bool world = polylineSystem(o) == PointSystem::World;
  const PlaneMap pm = planeMap(m, n);
  for (ObjectId id : o.children()) {
    Object* v = db.get(id);
    if (!v || v->type() != L"VERTEX") continue;
    const Point3 p = v->point(10);
    setPoint(*v, 10, world ? m.point(p) : movePoint(m, p, n, pm.normal));
    if (pm.flipped && !world) setReal(*v, 42, -v->real(42));
  }
  if (!world) {
    setPoint(o, 10, movePoint(m, o.point(10), n, pm.normal));
    setPoint(o, 210, pm.normal);
  }
  return true;
}

}  // namespace

PointSystem polylineSystem(const Object& polyline) {
  return polyline.integer(70) & (k3dPolyline | kPolygonMesh | kPolyfaceMesh) ? PointSystem::World
                                                                             : PointSystem::Object;
}

constexpr EntityType kPolylineType{.name = L"POLYLINE", .describe = describe, .systemOf = systemOf,
                                   .curves = curves, .transform = transform};

}  // namespace zyn::db
