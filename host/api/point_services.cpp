// The module-facing point, entity, grread, drag and screen services over the host's requests
// and its headless screen.
#include <vector>

#include "acedgraph.h"
#include "acedpoints.h"
#include "acedss.h"
#include "api/host.h"
#include "api/point_input.h"
#include "db/entity_names.h"
#include "db/geometry.h"
#include "editor/editor.h"
#include "editor/screen.h"

namespace {

using zyn::editor::Point3;

std::optional<Point3> pointOf(const ads_point p) {
  if (!p) return std::nullopt;
  return Point3{p[X], p[Y], p[Z]};
}

void copyPoint(const Point3& p, ads_point out) {
  out[X] = p.x;
  out[Y] = p.y;
  out[Z] = p.z;
}

std::wstring promptOf(const ACHAR* prompt) { return prompt ? prompt : L""; }

// A live entity of the drawing named by an ads_name.
const zyn::db::Object* entityOf(const ads_name ent) {
  if (!ent) return nullptr;
  const zyn::db::Object* o = zyn::Host::get().database().get(zyn::db::idFromName(ent));
  return o && o->isEntity() && !o->isErased() ? o : nullptr;
}

}  // namespace

int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result) {
  if (!zyn::Host::current() || !result) return RTERROR;
  Point3 p;
  int rc = zyn::input::getPoint(pointOf(pt), promptOf(prompt), false, p);
  if (rc == RTNORM) copyPoint(p, result);
  return rc;
}

int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result) {
  if (!zyn::Host::current() || !pt || !result) return RTERROR;
  Point3 p;
  int rc = zyn::input::getPoint(pointOf(pt), promptOf(prompt), true, p);
  if (rc == RTNORM) copyPoint(p, result);
  return rc;
}

int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result) {
  if (!zyn::Host::current() || !result) return RTERROR;
  return zyn::input::getDist(pointOf(pt), promptOf(prompt), *result);
}

int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result) {
  if (!zyn::Host::current() || !result) return RTERROR;
  return zyn::input::getAngle(pointOf(pt), promptOf(prompt), *result);
}

int acedEntSel(const ACHAR* prompt, ads_name entres, ads_point ptres) {
  if (!zyn::Host::current() || !entres || !ptres) return RTERROR;
  zyn::db::ObjectId id;
  Point3 p;
  int rc = zyn::input::entSel(promptOf(prompt), id, p);
  if (rc != RTNORM) return rc;
  zyn::db::nameFromId(id, entres);
  copyPoint(p, ptres);
  return RTNORM;
}

int acedGrRead(int track, int* type, resbuf* result) {
  if (!zyn::Host::current() || !type || !result) return RTERROR;
  zyn::input::GrEvent e;
  int rc = zyn::input::grRead(track != 0, e);
  if (rc != RTNORM) return rc;
  *type = e.type;
  if (e.type == 3 || e.type == 5) {
    result->restype = RT3DPOINT;
    copyPoint(e.point, result->resval.rpoint);
  } else {
    result->restype = RTSHORT;
    result->resval.rint = static_cast<short>(e.code);
  }
  return RTNORM;
}

int acedDragGen(const ads_name ss, const ACHAR* pmt, int, int (*scnf)(ads_point pt, ads_matrix mt), ads_point p) {
  if (!zyn::Host::current() || !ss || !p) return RTERROR;
  int32_t count = 0;
  if (acedSSLength(ss, &count) != RTNORM) return RTERROR;
  std::vector<zyn::db::ObjectId> members;
  for (int32_t i = 0; i < count; ++i) {
    ads_name ent;
    if (acedSSName(ss, i, ent) == RTNORM) members.push_back(zyn::db::idFromName(ent));
  }
  zyn::input::DragPreviewFn preview;
  if (scnf) {
    preview = [scnf](const Point3& cursor, double m[4][4]) {
      ads_point pt = {cursor.x, cursor.y, cursor.z};
      return scnf(pt, m);
    };
  }
  Point3 out;
  int rc = zyn::input::dragGen(members, promptOf(pmt), preview, out);
  if (rc != RTNORM) return rc;
  copyPoint(out, p);
  // As for the caller's command, the set is left where the accepted point's matrix puts it.
  zyn::db::Matrix3d m;
  if (preview && preview(out, m.m) == RTNORM) {
    zyn::db::Database& db = zyn::Host::get().database();
    for (zyn::db::ObjectId id : members)
      if (zyn::db::Object* o = db.get(id); o && o->isEntity() && !o->isErased()) zyn::db::transformEntity(db, *o, m);
  }
  return rc;
}

int acedGrDraw(const ads_point from, const ads_point to, int color, int hl) {
  if (!zyn::Host::current() || !from || !to) return RTERROR;
  zyn::Host::get().editor().screen().drawVector(*pointOf(from), *pointOf(to), color, hl != 0);
  return RTNORM;
}

int acedGrText(int box, const ACHAR* text, int) {
  if (!zyn::Host::current()) return RTERROR;
  if (box < -2) {
    zyn::Host::get().editor().screen().restoreStatus();
    return RTNORM;
  }
  zyn::Host::get().editor().screen().setStatus(box, text ? text : L"");
  return RTNORM;
}

int acedRedraw(const ads_name ent, int mode) {
  if (!zyn::Host::current()) return RTERROR;
  if (!ent || (ent[0] == 0 && ent[1] == 0)) {
    zyn::Host::get().editor().screen().redraw();
    return RTNORM;
  }
  const zyn::db::Object* o = entityOf(ent);
  if (!o || mode < 1 || mode > 4) return RTERROR;
  zyn::Host::get().editor().screen().redrawEntity(o->id(), mode);
  return RTNORM;
}
