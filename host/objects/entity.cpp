// AcDbEntity: the properties every entity has, its extents and its intersections.
#include <cwctype>

#include "db/geometry.h"
#include "objects/object_access.h"

namespace {

using namespace zyn;
using objects::ObjectAccess;

// Calls fn with the entity as a drawing object: the resident one, or a stand-in made of the
// transient entity's groups (with the working drawing for what it refers to).
template <class Fn>
auto withObject(const AcDbEntity& e, Fn fn) {
  if (db::Object* o = ObjectAccess::object(e)) return fn(*ObjectAccess::database(e), *o);
  db::Object scratch(db::ObjectId{}, 0, ObjectAccess::type(e));
  scratch.setEntity(true);
  scratch.body() = ObjectAccess::body(e);
  return fn(objects::databaseFor(e), scratch);
}

}  // namespace

AcDbEntity::~AcDbEntity() = default;

ACHAR* AcDbEntity::layer() const { return objects::hostString(objects::textOf(ObjectAccess::body(*this), 8, L"0")); }

AcDbObjectId AcDbEntity::layerId() const {
  db::Database& db = objects::databaseFor(*this);
  return objects::makeId(db, db.findRecord(db::TableKind::Layer, objects::textOf(ObjectAccess::body(*this), 8, L"0")));
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, bool) {
  if (!layerName) return Acad::eInvalidInput;
  db::Database& db = objects::databaseFor(*this);
  db::ObjectId id = db.findRecord(db::TableKind::Layer, layerName);
  if (id.isNull()) return Acad::eKeyNotFound;
  Acad::ErrorStatus es = objects::setGroup(*this, 8, db.get(id)->name());
  if (es == Acad::eOk && transient()) transient()->layerGiven = true;
  return es;
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool doSubents) {
  db::Object* o = objects::databaseFor(*this).get(objects::dbId(layerId));
  if (!o || o->type() != L"LAYER") return Acad::eKeyNotFound;
  std::wstring name = o->name();
  return setLayer(name.c_str(), doSubents);
}

Adesk::UInt16 AcDbEntity::colorIndex() const {
  return Adesk::UInt16(objects::intOf(ObjectAccess::body(*this), 62, 256));
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, bool) {
  if (color > 256) return Acad::eInvalidInput;
  Acad::ErrorStatus es = Acad::eOk;
  if (color == 256) {
    // BYLAYER is the colour of an entity without a colour group, as entget lists it.
    db::Groups* body = nullptr;
    es = ObjectAccess::writableBody(*this, body);
    if (es == Acad::eOk) std::erase_if(*body, [](const db::Group& g) { return g.code == 62; });
  } else {
    es = objects::setGroup(*this, 62, int32_t(color));
  }
  if (es == Acad::eOk && transient()) transient()->colorGiven = true;
  return es;
}

AcCmColor AcDbEntity::color() const {
  AcCmColor c;
  c.setColorIndex(colorIndex());
  return c;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool doSubents) {
  return setColorIndex(color.colorIndex(), doSubents);
}

ACHAR* AcDbEntity::linetype() const {
  return objects::hostString(objects::textOf(ObjectAccess::body(*this), 6, L"BYLAYER"));
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* name, bool) {
  if (!name) return Acad::eInvalidInput;
  std::wstring stored = name;
  if (db::sameSymbolName(stored, L"BYLAYER") || db::sameSymbolName(stored, L"BYBLOCK")) {
    for (wchar_t& c : stored) c = wchar_t(std::towupper(c));
  } else {
    db::Database& db = objects::databaseFor(*this);
    db::ObjectId id = db.findRecord(db::TableKind::Linetype, name);
    if (id.isNull()) return Acad::eKeyNotFound;
    stored = db.get(id)->name();
  }
  return objects::setGroup(*this, 6, stored);
}

AcDb::Visibility AcDbEntity::visibility() const {
  return objects::intOf(ObjectAccess::body(*this), 60, 0) == 1 ? AcDb::kInvisible : AcDb::kVisible;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, bool) {
  return objects::setGroup(*this, 60, int32_t(visibility == AcDb::kInvisible ? 1 : 0));
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const {
  db::Extents box;
  bool ok = withObject(*this, [&](const db::Database& db, const db::Object& o) { return db::entityExtents(db, o, box); });
  if (!ok || !box.valid()) return Acad::eInvalidExtents;
  extents = AcDbExtents(objects::toGePoint(box.min), objects::toGePoint(box.max));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::GsMarker, Adesk::GsMarker) const {
  if (!other) return Acad::eNullEntityPointer;
  db::Extend extend = type == AcDb::kExtendThis  ? db::Extend::This
                      : type == AcDb::kExtendArg ? db::Extend::Other
                      : type == AcDb::kExtendBoth ? db::Extend::Both
                                                  : db::Extend::None;
  std::vector<db::Point3> found = withObject(*this, [&](const db::Database& db, const db::Object& a) {
    return withObject(*other, [&](const db::Database&, const db::Object& b) {
      return db::intersectEntities(db, a, b, extend);
    });
  });
  for (const db::Point3& p : found) points.append(objects::toGePoint(p));
  return Acad::eOk;
}
