// Extents, intersections and transformations of entities: each type's part is in its module
// (db/entities), what is the same for all of them here.
#include "db/geometry.h"

#include <algorithm>
#include <cmath>

#include "db/angles.h"
#include "db/curves.h"
#include "db/entities/entity_type.h"
#include "db/entities/insert.h"
#include "db/entities/plane_transform.h"
#include "db/vector3.h"
#include "platform/utf8.h"

namespace zyn::db {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-10;


// A curve piece seen from +Z, for the intersections in the XY plane: a segment, or an arc
// counter-clockwise from a0 to a1.
struct Piece {
  bool arc = false;
  Point3 a, b;          // segment ends
  Point3 c;             // arc centre
  double r = 0, a0 = 0, a1 = kTwoPi;
  bool full = false;
};

// The piece in the XY plane; false for an arc whose plane is not the XY plane.
bool planePiece(const CurvePiece& w, Piece& p) {
  p = Piece{};
  if (!w.arc) {
    p.a = w.a, p.b = w.b;
    return true;
  }
  const Point3 n = cross(w.u, w.v);
  if (!isPlanarZ(n)) return false;
  p.arc = true;
  p.c = w.centre;
  p.r = w.radius;
  p.full = w.span >= kTwoPi - 1e-12;
  const double offset = std::atan2(w.u.y, w.u.x);
  if (n.z > 0) {
    p.a0 = normalisedAngle(offset + w.start), p.a1 = normalisedAngle(offset + w.start + w.span);
  } else {
    // Seen from +Z the arc runs the other way.
    p.a0 = normalisedAngle(offset - w.start - w.span), p.a1 = normalisedAngle(offset - w.start);
  }
  if (p.full) p.a0 = 0, p.a1 = kTwoPi;
  return true;
}

// The pieces of an entity in the XY plane: false when it has none, or lies in another plane.
bool planePieces(const Database& db, const Object& o, std::vector<Piece>& out) {
  if (pointsInObjectSystem(db, o) && !isPlanarZ(extrusionOf(o))) return false;
  std::vector<CurvePiece> curves;
  if (!entityEdges(db, o, curves)) return false;
  for (const CurvePiece& w : curves) {
    Piece p;
    if (!planePiece(w, p)) return false;
    out.push_back(p);
  }
  return true;
}

bool onArc(const Piece& p, double angle) {
  if (p.full) return true;
  double a = normalisedAngle(angle), s = p.a0, e = p.a1;
  double span = normalisedAngle(e - s);
  if (span < kTol) span = kTwoPi;
  return normalisedAngle(a - s) <= span + 1e-9 || normalisedAngle(a - s) >= kTwoPi - 1e-9;
}

void addUnique(std::vector<Point3>& out, Point3 p) {
  for (const Point3& q : out)
    if (std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9) return;
  out.push_back(p);
}

void segSeg(const Piece& s, const Piece& t, bool extS, bool extT, std::vector<Point3>& out) {
  Point3 d1 = s.b - s.a, d2 = t.b - t.a;
  double den = d1.x * d2.y - d1.y * d2.x;
  if (std::fabs(den) < 1e-14) return;
  Point3 w = t.a - s.a;
  double u = (w.x * d2.y - w.y * d2.x) / den, v = (w.x * d1.y - w.y * d1.x) / den;
  if (!extS && (u < -kTol || u > 1 + kTol)) return;
  if (!extT && (v < -kTol || v > 1 + kTol)) return;
  addUnique(out, s.a + u * d1);
}

void segArc(const Piece& s, const Piece& c, bool extS, bool extC, std::vector<Point3>& out) {
  Point3 d = s.b - s.a, f = s.a - c.c;
  double a = d.x * d.x + d.y * d.y, b = 2 * (f.x * d.x + f.y * d.y), cc = f.x * f.x + f.y * f.y - c.r * c.r;
  if (a < 1e-28) return;
  double disc = b * b - 4 * a * cc;
  if (disc < -1e-12 * std::max(1.0, b * b)) return;
  disc = std::max(disc, 0.0);
  double root = std::sqrt(disc);
  for (double u : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
    if (!extS && (u < -kTol || u > 1 + kTol)) continue;
    Point3 p = s.a + u * d;
    if (!extC && !onArc(c, std::atan2(p.y - c.c.y, p.x - c.c.x))) continue;
    addUnique(out, p);
    if (root == 0) break;
  }
}

void arcArc(const Piece& p, const Piece& q, bool extP, bool extQ, std::vector<Point3>& out) {
  double dx = q.c.x - p.c.x, dy = q.c.y - p.c.y, d = std::hypot(dx, dy);
  if (d < 1e-14 || d > p.r + q.r + 1e-12 || d < std::fabs(p.r - q.r) - 1e-12) return;
  double a = (p.r * p.r - q.r * q.r + d * d) / (2 * d);
  double h = std::sqrt(std::max(p.r * p.r - a * a, 0.0));
  Point3 m{p.c.x + a * dx / d, p.c.y + a * dy / d, p.c.z};
  for (double sign : {1.0, -1.0}) {
    Point3 x{m.x - sign * h * dy / d, m.y + sign * h * dx / d, p.c.z};
    if ((extP || onArc(p, std::atan2(x.y - p.c.y, x.x - p.c.x))) &&
        (extQ || onArc(q, std::atan2(x.y - q.c.y, x.x - q.c.x))))
      addUnique(out, x);
    if (h == 0) break;
  }
}

// The extents of a piece: a segment's ends; an arc's ends and the points where it is furthest
// along each axis.
void pieceExtents(const CurvePiece& p, Extents& e) {
  if (!p.arc) {
    e.add(p.a), e.add(p.b);
    return;
  }
  const bool full = p.span >= kTwoPi - 1e-12;
  if (!full) e.add(p.at(p.start)), e.add(p.at(p.start + p.span));
  const double u[3] = {p.u.x, p.u.y, p.u.z}, v[3] = {p.v.x, p.v.y, p.v.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(u[axis]) < 1e-15 && std::fabs(v[axis]) < 1e-15) continue;
    const double t = std::atan2(v[axis], u[axis]);
    for (double angle : {t, t + kPi}) {
      const double d = normalisedAngle(angle - p.start);
      if (full || d <= p.span + 1e-9 || d >= kTwoPi - 1e-9) e.add(p.at(angle));
    }
  }
}

// What one extents query has worked out: each block's extents in its own coordinates, once.
struct ExtentsWork {
  std::vector<std::pair<ObjectId, Extents>> blocks;
  std::vector<ObjectId> path;  // blocks being measured, to stop at one that contains itself
};

bool extentsAt(const Database& db, const Object& o, Extents& out, ExtentsWork& work);

const Extents* blockExtents(const Database& db, const Object& record, ExtentsWork& work) {
  for (const auto& [id, e] : work.blocks)
    if (id == record.id()) return &e;
  if (std::find(work.path.begin(), work.path.end(), record.id()) != work.path.end() || work.path.size() > 64)
    return nullptr;
  work.path.push_back(record.id());
  Extents e;
  for (ObjectId id : record.children()) {
    const Object* child = db.get(id);
    if (child && !child->isErased() && child->type() != L"ATTDEF") extentsAt(db, *child, e, work);
  }
  work.path.pop_back();
  work.blocks.emplace_back(record.id(), e);
  return &work.blocks.back().second;
}

bool insertExtents(const Database& db, const Object& o, Extents& out, ExtentsWork& work) {
  Object* record = db.get(db.findRecord(TableKind::Block, o.name()));
  if (!record) return false;
  Matrix3d m = insertMatrix(db, o);
  bool any = false;
  Extents inner;
  if (const Extents* e = blockExtents(db, *record, work)) inner = *e;
  if (inner.valid()) {
    for (int k = 0; k < 8; ++k)
      out.add(m.point({k & 1 ? inner.max.x : inner.min.x, k & 2 ? inner.max.y : inner.min.y,
                       k & 4 ? inner.max.z : inner.min.z}));
    any = true;
  }
  for (ObjectId id : o.children()) {
    const Object* a = db.get(id);
    if (a && a->type() == L"ATTRIB" && !a->isErased() && extentsAt(db, *a, out, work)) any = true;
  }
  return any;
}

bool extentsAt(const Database& db, const Object& o, Extents& out, ExtentsWork& work) {
  if (o.type() == L"INSERT") return insertExtents(db, o, out, work);
  const EntityType* type = entityTypeOf(o);
  if (type && type->extents) return type->extents(o, out);
  std::vector<CurvePiece> pieces;
  if (entityEdges(db, o, pieces)) {
    Extents e;
    for (const CurvePiece& p : pieces) pieceExtents(p, e);
    if (!e.valid()) return false;
    out.add(e);
    return true;
  }
  // Anything else: the points it carries.
  bool any = false;
  for (const Group& g : o.body())
    if (g.code >= 10 && g.code <= 18 && g.point()) out.add(*g.point()), any = true;
  for (ObjectId id : o.children())
    if (const Object* part = db.get(id); part && !part->isErased())
      for (const Group& g : part->body())
        if (g.code == 10 && g.point()) out.add(*g.point()), any = true;
  return any;
}

void transformXdata(Object& o, const Matrix3d& m, double scale) {
  for (XdataApp& x : o.xdata())
    for (Group& g : x.groups) {
      if (g.code == 1011 && g.point()) g.value = m.point(*g.point());
      else if (g.code == 1012 && g.point()) g.value = m.vector(*g.point());
      else if (g.code == 1013 && g.point()) g.value = unitOr(m.vector(*g.point()), {0, 0, 1});
      else if (g.code == 1041 || g.code == 1042) g.value = g.real() * scale;
    }
}

}  // namespace

bool entityExtents(const Database& db, const Object& entity, Extents& out) {
  out = Extents{};
  ExtentsWork work;
  return extentsAt(db, entity, out, work) && out.valid();
}

std::vector<Point3> intersectEntities(const Database& db, const Object& a, const Object& b, Extend extend) {
  std::vector<Piece> pa, pb;
  std::vector<Point3> out;
  if (!planePieces(db, a, pa) || !planePieces(db, b, pb)) return out;
  // Only single lines and arcs extend: a polyline's pieces meet each other.
  bool extA = (extend == Extend::This || extend == Extend::Both) && pa.size() == 1;
  bool extB = (extend == Extend::Other || extend == Extend::Both) && pb.size() == 1;
  for (const Piece& p : pa)
    for (const Piece& q : pb) {
      if (!p.arc && !q.arc) segSeg(p, q, extA, extB, out);
      else if (!p.arc) segArc(p, q, extA, extB, out);
      else if (!q.arc) segArc(q, p, extB, extA, out);
      else arcArc(p, q, extA, extB, out);
    }
  return out;
}

bool transformEntity(Database& db, Object& o, const Matrix3d& m, const TransformOptions& options,
                     std::string* error) {
  auto refuse = [&](const char* text) {
    if (error) *error = text;
    return false;
  };
  const EntityType* type = entityTypeOf(o);
  if (!type || !type->transform) return refuse("this entity type cannot be transformed");
  // A modelled type kept as the group list of a file it did not fit holds the file's angles; a
  // type the host always keeps as its groups (ELLIPSE, MTEXT, ...) is transformed as such.
  if (o.isRaw() && type->describe)
    return refuse("this entity is kept as its group list and cannot be transformed");
  // Whoever keeps undo hears of the entity and of the parts that change with it.
  db.noteChanging(o);
  for (ObjectId id : o.children())
    if (const Object* part = db.get(id)) db.noteChanging(*part);
  if (!type->transform(db, o, m, options, error)) return false;
  transformXdata(o, m, planeMap(m, {0, 0, 1}).scale);
  return true;
}

bool transformEntity(Database& db, Object& o, const Matrix3d& m, std::wstring* why) {
  std::string error;
  if (transformEntity(db, o, m, TransformOptions{}, &error)) return true;
  if (why) *why = fromUtf8(error);
  return false;
}

}  // namespace zyn::db
