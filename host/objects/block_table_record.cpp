// AcDbBlockTableRecord: its base point, and the entities it owns.
#include "db/entity_data.h"
#include "dbsymtb.h"
#include "objects/object_access.h"

using namespace zyn;
using objects::ObjectAccess;

namespace {

// What the entity refers to must exist in the drawing it joins; a missing layer is made, as
// the host makes one for entmake.
Acad::ErrorStatus checkReferences(db::Database& db, const std::wstring& type, const db::Groups& body) {
  std::wstring layer = objects::textOf(body, 8, L"0");
  if (db.findRecord(db::TableKind::Layer, layer).isNull() && db.addRecord(db::TableKind::Layer, layer).isNull())
    return Acad::eKeyNotFound;
  if (const db::Group* lt = db::findGroup(body, 6); lt && lt->str()) {
    const std::wstring& name = *lt->str();
    if (!db::sameSymbolName(name, L"BYLAYER") && !db::sameSymbolName(name, L"BYBLOCK") &&
        db.findRecord(db::TableKind::Linetype, name).isNull())
      return Acad::eKeyNotFound;
  }
  if (type == L"TEXT" && db.findRecord(db::TableKind::TextStyle, objects::textOf(body, 7, L"Standard")).isNull())
    return Acad::eKeyNotFound;
  if (type == L"INSERT" && db.findRecord(db::TableKind::Block, objects::textOf(body, 2)).isNull())
    return Acad::eKeyNotFound;
  return Acad::eOk;
}

// The drawing's current layer and colour for what the entity was not given.
void applyDefaults(const db::Database& db, const objects::TransientData& data, const std::wstring& type,
                   db::Groups& body) {
  if (!data.layerGiven) {
    const db::Groups* clayer = db.headerVariable(L"$CLAYER");
    std::wstring name = clayer ? objects::textOf(*clayer, 8, L"0") : L"0";
    if (db.findRecord(db::TableKind::Layer, name).isNull()) name = L"0";
    objects::putGroup(type, body, 8, name);
  }
  if (!data.colorGiven) {
    const db::Groups* cecolor = db.headerVariable(L"$CECOLOR");
    int64_t colour = cecolor ? objects::intOf(*cecolor, 62, 256) : 256;
    if (colour != 256) objects::putGroup(type, body, 62, int32_t(colour));
  }
}

}  // namespace

AcDbBlockTableRecord::AcDbBlockTableRecord() : AcDbSymbolTableRecord(L"BLOCK_RECORD", L"AcDbBlockTableRecord") {}

AcGePoint3d AcDbBlockTableRecord::origin() const {
  if (objects::TransientData* data = transient()) return objects::toGePoint(objects::pointOf(data->blockBegin, 10));
  const db::Object* o = resident();
  const db::Object* begin = o ? ObjectAccess::database(*this)->get(o->blockBegin) : nullptr;
  return begin ? objects::toGePoint(objects::pointOf(begin->body(), 10)) : AcGePoint3d();
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& p) {
  if (objects::TransientData* data = transient()) {
    objects::putGroup(L"BLOCK", data->blockBegin, 10, objects::toPoint(p));
    return Acad::eOk;
  }
  if (Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
  db::Database& db = *ObjectAccess::database(*this);
  db::Object* begin = db.get(resident()->blockBegin);
  if (!begin) return Acad::eNotApplicable;
  db.noteChanging(*begin);
  objects::putGroup(L"BLOCK", begin->body(), 10, objects::toPoint(p));
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isAnonymous() const {
  if (objects::TransientData* data = transient()) return (objects::intOf(data->blockBegin, 70, 0) & 1) != 0;
  const db::Object* o = resident();
  const db::Object* begin = o ? ObjectAccess::database(*this)->get(o->blockBegin) : nullptr;
  return begin && (objects::intOf(begin->body(), 70, 0) & 1) != 0;
}

bool AcDbBlockTableRecord::isLayout() const {
  const db::Object* o = resident();
  if (!o) return false;
  const db::Database& db = *ObjectAccess::database(*this);
  return o->id() == db.modelSpace() || o->id() == db.paperSpace() ||
         db::sameSymbolName(o->name().substr(0, 12), L"*Paper_Space");
}

bool AcDbBlockTableRecord::hasEntities() const {
  const db::Object* o = resident();
  if (!o) return false;
  for (db::ObjectId id : o->children())
    if (const db::Object* e = ObjectAccess::database(*this)->get(id); e && !e->isErased()) return true;
  return false;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
  id.setNull();
  if (!entity) return Acad::eNullEntityPointer;
  objects::TransientData* data = ObjectAccess::transient(*entity);
  if (!data) return Acad::eAlreadyInDb;
  db::Object* record = resident();
  if (!record) return Acad::eNotInDatabase;
  if (Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
  db::Database& db = *ObjectAccess::database(*this);
  const std::wstring& type = ObjectAccess::type(*entity);
  db::Groups body = data->body;
  applyDefaults(db, *data, type, body);
  if (Acad::ErrorStatus es = checkReferences(db, type, body); es != Acad::eOk) return es;

  db::Object* o = db.create(type, {});
  o->setEntity(true);
  o->body() = std::move(body);
  o->xdata() = std::move(data->xdata);
  db.appendEntity(record->id(), *o);
  db::Object* opened = nullptr;
  db.open(opened, o->id(), db::OpenMode::ForWrite);
  ObjectAccess::becomeResident(*entity, db, *o, AcDb::kForWrite);
  id = objects::makeId(db, o->id());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
  iterator = nullptr;
  if (!resident()) return Acad::eNotInDatabase;
  iterator = new AcDbBlockTableRecordIterator(ObjectAccess::database(*this), objectId().asOldId());
  iterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}
