// acedTrans: points and displacements between the WCS, the UCS, the display system and the
// coordinate system of an entity.
#include "acedtrans.h"

#include <optional>

#include "db/entities/entity_type.h"
#include "db/entity_names.h"
#include "db/geometry.h"
#include "db/ocs.h"
#include "editor/editor.h"
#include "editor/trans.h"

namespace zyn::editor {

std::optional<Frame> entityFrame(const db::Database& db, db::ObjectId id) {
  const db::Object* o = db.get(id);
  if (!o || o->isErased() || !o->isEntity()) return std::nullopt;
  if (!db::pointsInObjectSystem(db, *o)) return Frame{};
  const db::Object* carrier = o->type() == L"VERTEX" ? db.get(o->owner()) : o;
  return ocsFrame(carrier ? db::extrusionOf(*carrier) : Point3{0, 0, 1});
}

std::optional<Frame> systemFrame(Editor& editor, const resbuf* rb) {
  if (!rb) return std::nullopt;
  switch (rb->restype) {
    case RTSHORT:
    case RTLONG: {
      const int code = rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong;
      if (code == RTWCS) return Frame{};
      if (code == RTUCS) return editor.ucsFrame();
      if (code == RTDCS) return editor.displayFrame();
      return std::nullopt;  // paper-space display: there are no paper-space viewports
    }
    case RTENAME: return entityFrame(editor.database(), db::idFromName(rb->resval.rlname));
    case RT3DPOINT: {
      // An extrusion direction names the entity system it gives.
      const Point3 n{rb->resval.rpoint[X], rb->resval.rpoint[Y], rb->resval.rpoint[Z]};
      if (length(n) == 0.0) return std::nullopt;
      return ocsFrame(n);
    }
    default: return std::nullopt;
  }
}

int transPoint(Editor& editor, const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
  if (!pt || !result) return RTERROR;
  std::optional<Frame> a = systemFrame(editor, from);
  std::optional<Frame> b = systemFrame(editor, to);
  if (!a || !b) return RTERROR;
  const bool d = disp != 0;
  const Point3 p = b->fromWorld(a->toWorld({pt[X], pt[Y], pt[Z]}, d), d);
  result[X] = p.x;
  result[Y] = p.y;
  result[Z] = p.z;
  return RTNORM;
}

}  // namespace zyn::editor
