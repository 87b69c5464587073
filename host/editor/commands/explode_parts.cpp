#include "editor/commands/explode_parts.h"

#include <cmath>

#include "db/curves.h"
#include "db/entities/insert.h"
#include "db/entity_data.h"
#include "db/geometry.h"
#include "db/ocs.h"
#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

bool isLive(const db::Database& db, db::ObjectId id) {
  const db::Object* o = db.get(id);
  return o && !o->isErased() && o->isEntity();
}

// The block's entities made in the reference's place; false when one cannot take the transformation.
bool explodeInsert(db::Database& db, db::Object& insert, std::vector<db::ObjectId>& made) {
  db::Object* record = db.get(db.findRecord(db::TableKind::Block, insert.name()));
  if (!record) return false;
  const db::Matrix3d m = db::insertMatrix(db, insert);
  const size_t before = made.size();
  bool ok = true;
  const std::vector<db::ObjectId> inside = record->children();
  for (db::ObjectId id : inside) {
    if (!isLive(db, id)) continue;
    std::optional<db::Groups> data = db::entget(db, id);
    if (!data) continue;
    db::Groups g = copyableGroups(*data);
    db::EntityResult r = db::entmake(db, g);
    for (db::ObjectId part : db.get(id)->children())
      if (std::optional<db::Groups> p = db::entget(db, part)) r = db::entmake(db, copyableGroups(*p));
    if (!r.ok()) {
      db::entmakeCancel(db);
      ok = false;
      break;
    }
    db::Object* copy = db.get(db.lastEntity());
    made.push_back(copy->id());
    if (!db::transformEntity(db, *copy, m)) {
      ok = false;
      break;
    }
  }
  if (!ok) {
    for (size_t i = before; i < made.size(); ++i) db::entdel(db, made[i]);
    made.resize(before);
    return false;
  }
  return true;
}

// A light polyline's segments as lines and arcs (in its entity system, at its elevation).
bool explodeLightPolyline(db::Database& db, db::Object& pl, std::vector<db::ObjectId>& made, bool& lostWidths) {
  std::vector<db::CurvePiece> pieces;
  if (!db::entityCurves(db, pl, pieces)) return false;
  const Point3 normal = db::extrusionOf(pl);
  bool widths = false;
  for (const db::Group& g : pl.body())
    if ((g.code == 40 || g.code == 41 || g.code == 43) && g.real() != 0.0) widths = true;
  db::Groups common;
  for (int code : {8, 6, 62, 39, 370, 48})
    if (const db::Group* g = pl.find(code)) common.push_back(*g);
  for (const db::CurvePiece& p : pieces) {
    db::Groups g;
    if (!p.arc) {
      if (length(p.b - p.a) == 0.0) continue;
      g = {db::Group(0, std::wstring(L"LINE")), db::Group(10, p.a), db::Group(11, p.b)};
    } else {
      // The arc's start and end angles in the polyline's entity system.
      const Point3 c = db::wcsToOcs(p.centre, normal);
      const Point3 s = db::wcsToOcs(p.at(p.start), normal), e = db::wcsToOcs(p.at(p.start + p.span), normal);
      double a0 = std::atan2(s.y - c.y, s.x - c.x), a1 = std::atan2(e.y - c.y, e.x - c.x);
      if (dot(cross(p.u, p.v), normal) < 0) std::swap(a0, a1);
      g = {db::Group(0, std::wstring(L"ARC")), db::Group(10, c), db::Group(40, p.radius),
           db::Group(50, a0 < 0 ? a0 + 2 * M_PI : a0), db::Group(51, a1 < 0 ? a1 + 2 * M_PI : a1),
           db::Group(210, normal)};
    }
    g.insert(g.begin() + 1, common.begin(), common.end());
    if (!db::entmake(db, g).ok()) return false;
    made.push_back(db.lastEntity());
  }
  lostWidths = widths;
  return true;
}

}  // namespace

bool explodeEntity(db::Database& db, db::Object& entity, std::vector<db::ObjectId>& made, bool& lostWidths,
                   std::string* error) {
  lostWidths = false;
  const bool insert = entity.type() == L"INSERT", polyline = entity.type() == L"LWPOLYLINE";
  if (!insert && !polyline) {
    if (error) *error = "Only block references and light polylines can be exploded";
    return false;
  }
  const size_t before = made.size();
  if (insert ? explodeInsert(db, entity, made) : explodeLightPolyline(db, entity, made, lostWidths)) return true;
  for (size_t i = before; i < made.size(); ++i) db::entdel(db, made[i]);
  made.resize(before);
  if (error) *error = insert ? "The block is missing, or one of its entities cannot take the reference's scale"
                             : "A part of the polyline could not be made";
  return false;
}

}  // namespace zyn::editor
