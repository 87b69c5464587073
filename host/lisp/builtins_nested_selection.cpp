// nentsel and nentselp: a pick that looks inside block references. The entity picked at the top
// level is found as entsel finds it; when it is an INSERT, the picked point is taken into its
// block's coordinates and the block's nearest entity is picked there, reference by reference
// down to an entity that is no reference.
//
// The answer for a nested pick is (entity point matrix (innermost-reference ... outermost)),
// where the matrix takes the entity's block coordinates to the world: nentsel gives it as four
// rows of three numbers (the images of the X, Y and Z axes, then the offset), nentselp as the
// 4x4 matrix. A pick of an entity that is in no block reference gives (entity point), as entsel.
// An old-style polyline (POLYLINE) is picked as one of its vertices. A pick on a visible
// attribute of a reference gives (attribute point): the attribute stands in the world itself.
#include <cmath>
#include <limits>
#include <vector>

#include "db/curves.h"
#include "db/geometry.h"
#include "db/entities/insert.h"
#include "editor/editor.h"
#include "editor/selection/entity_pick.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

using db::Matrix3d;
using db::Point3;

// The inverse of an affine transformation; identity when it cannot be inverted.
Matrix3d inverse(const Matrix3d& a) {
  const auto& m = a.m;
  double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Matrix3d r;
  if (std::abs(det) < 1e-300) return r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      r.m[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / det;
    }
  for (int i = 0; i < 3; ++i) r.m[i][3] = -(r.m[i][0] * m[0][3] + r.m[i][1] * m[1][3] + r.m[i][2] * m[2][3]);
  return r;
}

double distance2d(const Point3& a, const Point3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double segmentDistance(const Point3& p, const Point3& a, const Point3& b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return distance2d(p, {a.x + t * dx, a.y + t * dy, 0});
}

double pieceDistance(const Point3& p, const db::CurvePiece& c) {
  if (!c.arc) return segmentDistance(p, c.a, c.b);
  Point3 d{p.x - c.centre.x, p.y - c.centre.y, p.z - c.centre.z};
  double angle = std::atan2(d.x * c.v.x + d.y * c.v.y + d.z * c.v.z, d.x * c.u.x + d.y * c.u.y + d.z * c.u.z);
  double from = std::fmod(angle - c.start, 2 * M_PI);
  if (from < 0) from += 2 * M_PI;
  if (from <= c.span) return std::abs(distance2d(p, c.centre) - c.radius);
  return std::fmin(distance2d(p, c.at(c.start)), distance2d(p, c.at(c.start + c.span)));
}

// How far the point lies from the entity in its own plane: its curves, else its position.
double entityDistance(const db::Database& d, const db::Object& e, const Point3& p) {
  std::vector<db::CurvePiece> pieces;
  if (db::entityCurves(d, e, pieces) && !pieces.empty()) {
    double best = std::numeric_limits<double>::max();
    for (const db::CurvePiece& c : pieces) best = std::fmin(best, pieceDistance(p, c));
    return best;
  }
  return distance2d(p, e.point(10));
}

// The block's entity nearest to the point (block coordinates), or null.
const db::Object* nearestInBlock(const db::Database& d, const db::Object& insert, const Point3& p) {
  const db::Object* record = d.get(d.findRecord(db::TableKind::Block, insert.text(2)));
  if (!record) return nullptr;
  const db::Object* best = nullptr;
  double bestDistance = std::numeric_limits<double>::max();
  for (db::ObjectId id : record->children()) {
    const db::Object* e = d.get(id);
    if (!e || e->isErased() || !e->isEntity() || e->type() == L"ATTDEF") continue;
    double distance = entityDistance(d, *e, p);
    if (distance <= bestDistance) bestDistance = distance, best = e;
  }
  return best;
}

struct NestedPick {
  db::ObjectId entity;
  Matrix3d toWorld;                      // the entity's coordinates to the world
  std::vector<db::ObjectId> references;  // innermost first
};

// An old-style polyline picks as the vertex that begins its segment nearest to the point (the
// polyline's coordinates); its bulges are not followed. Null when it has no vertices.
db::ObjectId vertexNear(const db::Database& d, const db::Object& polyline, const Point3& p) {
  std::vector<const db::Object*> vertices;
  for (db::ObjectId id : polyline.children()) {
    const db::Object* v = d.get(id);
    if (v && !v->isErased() && v->type() == L"VERTEX") vertices.push_back(v);
  }
  if (vertices.empty()) return {};
  bool closed = (polyline.integer(70) & 1) != 0;
  size_t segments = closed ? vertices.size() : vertices.size() - 1;
  db::ObjectId best = vertices[0]->id();
  double bestDistance = distance2d(p, vertices[0]->point(10));
  for (size_t i = 0; i < segments; ++i) {
    double distance = segmentDistance(p, vertices[i]->point(10), vertices[(i + 1) % vertices.size()]->point(10));
    if (distance < bestDistance) bestDistance = distance, best = vertices[i]->id();
  }
  return best;
}

NestedPick pickInside(const db::Database& d, db::ObjectId picked, const Point3& world) {
  NestedPick pick{picked, {}, {}};
  for (int depth = 0; depth < 64; ++depth) {
    const db::Object* e = d.get(pick.entity);
    if (!e || e->type() != L"INSERT") break;
    Matrix3d toWorld = pick.toWorld * db::insertMatrix(d, *e);
    const db::Object* inner = nearestInBlock(d, *e, inverse(toWorld).point(world));
    if (!inner) break;
    pick.references.insert(pick.references.begin(), pick.entity);
    pick.toWorld = toWorld;
    pick.entity = inner->id();
  }
  const db::Object* last = d.get(pick.entity);
  if (last && last->type() == L"POLYLINE")
    if (db::ObjectId vertex = vertexNear(d, *last, inverse(pick.toWorld).point(world)))
      pick.entity = vertex;
  return pick;
}

Value matrixRows(const Matrix3d& m, bool fourByFour) {
  ListBuilder rows;
  if (fourByFour) {
    for (int i = 0; i < 4; ++i) {
      ListBuilder row;
      for (int j = 0; j < 4; ++j) row.add(Value::real(m.m[i][j]));
      rows.add(row.take());
    }
    return rows.take();
  }
  for (int j = 0; j < 4; ++j) rows.add(pointList(m.m[0][j], m.m[1][j], m.m[2][j]));
  return rows.take();
}

// The reference's visible attribute whose text box, widened by the pick box, holds the point
// (world), or null.
db::ObjectId attributeAt(const db::Database& d, const db::Object& insert, const Point3& p, double margin) {
  for (db::ObjectId id : insert.children()) {
    const db::Object* a = d.get(id);
    if (!a || a->isErased() || a->type() != L"ATTRIB" || (a->integer(70) & 1) != 0) continue;
    db::Extents box;
    if (!db::entityExtents(d, *a, box) || !box.valid()) continue;
    if (p.x >= box.min.x - margin && p.x <= box.max.x + margin && p.y >= box.min.y - margin &&
        p.y <= box.max.y + margin)
      return id;
  }
  return {};
}

// The list nentsel and nentselp answer for a pick of `id` at `p` (UCS): the innermost entity, the
// point, and for a pick inside a block its matrix and the references from the innermost out.
Value pickAnswer(editor::Editor& ed, db::ObjectId id, const editor::Point3& p, bool fourByFour) {
  const Point3 world = ed.ucsFrame().toWorld(p);
  const db::Object* top = ed.database().get(id);
  if (top && top->type() == L"INSERT")
    if (db::ObjectId attribute = attributeAt(ed.database(), *top, world, editor::pickBoxHalfSize(ed))) {
      ListBuilder out;
      out.add(enameOf(attribute));
      out.add(pointList(p.x, p.y, p.z));
      return out.take();
    }
  NestedPick pick = pickInside(ed.database(), id, world);
  ListBuilder out;
  out.add(enameOf(pick.entity));
  out.add(pointList(p.x, p.y, p.z));
  if (pick.references.empty()) return out.take();
  out.add(matrixRows(pick.toWorld, fourByFour));
  ListBuilder refs;
  for (db::ObjectId r : pick.references) refs.add(enameOf(r));
  out.add(refs.take());
  return out.take();
}

Value nestedPick(Args& args, bool fourByFour) {
  args.expect(0, 1);
  std::wstring prompt;
  if (args.has(0) && !args[0].isNil()) prompt = args.string(0);
  db::ObjectId id;
  editor::Point3 p;
  int rc = args.interp().services.entSel(prompt, id, p);
  if (rc == RTKWORD) return makeString(args.interp().services.lastKeyword());
  if (rc != RTNORM) return Value();
  return pickAnswer(args.interp().editor, id, p, fourByFour);
}

Value nentselOf(Args& args) { return nestedPick(args, false); }

// (nentselp [msg] [point]): with a point, the pick is made there instead of asked for.
Value nentselpOf(Args& args) {
  args.expect(0, 2);
  if (args.has(1) && !args[1].isNil()) {
    const Value& pt = args[1];
    double c[3] = {0, 0, 0};
    int n = 0;
    for (Value rest = pt; rest.isCons() && n < 3; rest = cdr(rest)) {
      if (!car(rest).isNumber()) raiseBadType(L"2D/3D point:", pt);
      c[n++] = car(rest).asNumber();
    }
    if (n < 2) raiseBadType(L"2D/3D point:", pt);
    editor::Editor& ed = args.interp().editor;
    editor::Point3 p{c[0], c[1], c[2]};
    std::optional<db::ObjectId> top = editor::pickEntity(ed, p, editor::pickBoxHalfSize(ed));
    if (!top) return Value();
    return pickAnswer(ed, *top, p, true);
  }
  Args first(args.interp(), args.all().data(), args.has(0) ? 1 : 0);
  return nestedPick(first, true);
}

}  // namespace

ZYN_LISP_BUILTIN(L"nentsel", nentselOf);
ZYN_LISP_BUILTIN(L"nentselp", nentselpOf);

}  // namespace zyn::lisp
