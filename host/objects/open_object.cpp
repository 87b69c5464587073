// Views of drawing objects by type, acdbOpenObject, and the conversions of ids and names.
#include "dbapserv.h"
#include "dbdict.h"
#include "dbgroup.h"
#include "dbxrecrd.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "db/entity_names.h"
#include "objects/object_access.h"

namespace zyn::objects {

namespace {

// The class name of each DXF type that has no class of its own here.
struct ClassName {
  const wchar_t* dxf;
  const wchar_t* name;
};
constexpr ClassName kClassNames[] = {
    {L"LWPOLYLINE", L"AcDbPolyline"},     {L"POLYLINE", L"AcDb2dPolyline"},
    {L"VERTEX", L"AcDb2dVertex"},         {L"SEQEND", L"AcDbSequenceEnd"},
    {L"SOLID", L"AcDbSolid"},             {L"TRACE", L"AcDbTrace"},
    {L"3DFACE", L"AcDbFace"},             {L"ATTRIB", L"AcDbAttribute"},
    {L"ATTDEF", L"AcDbAttributeDefinition"}, {L"MTEXT", L"AcDbMText"},
    {L"HATCH", L"AcDbHatch"},             {L"DIMENSION", L"AcDbDimension"},
    {L"LEADER", L"AcDbLeader"},           {L"ELLIPSE", L"AcDbEllipse"},
    {L"SPLINE", L"AcDbSpline"},           {L"XLINE", L"AcDbXline"},
    {L"RAY", L"AcDbRay"},                 {L"SHAPE", L"AcDbShape"},
    {L"VIEWPORT", L"AcDbViewport"},       {L"BLOCK", L"AcDbBlockBegin"},
    {L"ENDBLK", L"AcDbBlockEnd"},         {L"LAYOUT", L"AcDbLayout"},           {L"UCS", L"AcDbUCSTableRecord"},
    {L"VIEW", L"AcDbViewTableRecord"},    {L"VPORT", L"AcDbViewportTableRecord"},
};

const wchar_t* classNameOf(const std::wstring& type, bool entity) {
  for (const ClassName& c : kClassNames)
    if (type == c.dxf) return c.name;
  return entity ? L"AcDbEntity" : L"AcDbObject";
}

class GenericObject : public AcDbObject {
 public:
  explicit GenericObject(const wchar_t* className) : AcDbObject(ViewOf{}, className) {}
};
class GenericEntity : public AcDbEntity {
 public:
  explicit GenericEntity(const wchar_t* className) : AcDbEntity(ViewOf{}, className) {}
};
class GenericRecord : public AcDbSymbolTableRecord {
 public:
  explicit GenericRecord(const wchar_t* className) : AcDbSymbolTableRecord(ViewOf{}, className) {}
};
class GenericTable : public AcDbSymbolTable {
 public:
  GenericTable() : AcDbSymbolTable(ViewOf{}, L"AcDbSymbolTable") {}
};

}  // namespace

AcDbObject* ObjectAccess::makeView(db::Database& db, db::Object& object, AcDb::OpenMode mode) {
  const std::wstring& type = object.type();
  AcDbObject* view = nullptr;
  AcDbObject::ViewOf v;
  if (type == L"LINE") view = new AcDbLine(v);
  else if (type == L"POINT") view = new AcDbPoint(v);
  else if (type == L"CIRCLE") view = new AcDbCircle(v);
  else if (type == L"ARC") view = new AcDbArc(v);
  else if (type == L"TEXT") view = new AcDbText(v);
  else if (type == L"INSERT") view = new AcDbBlockReference(v);
  else if (type == L"LAYER") view = new AcDbLayerTableRecord(v);
  else if (type == L"STYLE") view = new AcDbTextStyleTableRecord(v);
  else if (type == L"LTYPE") view = new AcDbLinetypeTableRecord(v);
  else if (type == L"DIMSTYLE") view = new AcDbDimStyleTableRecord(v);
  else if (type == L"APPID") view = new AcDbRegAppTableRecord(v);
  else if (type == L"BLOCK_RECORD") view = new AcDbBlockTableRecord(v);
  else if (type == L"DICTIONARY") view = new AcDbDictionary(v);
  else if (type == L"XRECORD") view = new AcDbXrecord(v);
  else if (type == L"GROUP") view = new AcDbGroup(v);
  else if (type == L"TABLE") {
    std::wstring name = object.name();
    if (name == L"LAYER") view = new AcDbLayerTable(v);
    else if (name == L"LTYPE") view = new AcDbLinetypeTable(v);
    else if (name == L"STYLE") view = new AcDbTextStyleTable(v);
    else if (name == L"DIMSTYLE") view = new AcDbDimStyleTable(v);
    else if (name == L"BLOCK_RECORD") view = new AcDbBlockTable(v);
    else if (name == L"APPID") view = new AcDbRegAppTable(v);
    else view = new GenericTable();
  } else if (type == L"UCS" || type == L"VIEW" || type == L"VPORT") {
    view = new GenericRecord(classNameOf(type, false));
  } else if (object.isEntity()) {
    view = new GenericEntity(classNameOf(type, true));
  } else {
    view = new GenericObject(classNameOf(type, false));
  }
  view->type_ = type;
  view->db_ = &db;
  view->id_ = object.id().value;
  view->mode_ = mode;
  return view;
}

db::Object& ObjectAccess::addToDatabase(AcDbObject& view, db::Database& db, db::ObjectId owner) {
  db::Object* o = db.create(view.type_, owner);
  o->setRaw(!db::findTypeSpec(view.type_));
  o->body() = std::move(view.transient_->body);
  o->xdata() = std::move(view.transient_->xdata);
  db::Object* opened = nullptr;
  db.open(opened, o->id(), db::OpenMode::ForWrite);
  becomeResident(view, db, *o, AcDb::kForWrite);
  return *o;
}

void ObjectAccess::becomeResident(AcDbObject& view, db::Database& db, db::Object& object, AcDb::OpenMode mode) {
  view.db_ = &db;
  view.id_ = object.id().value;
  view.mode_ = mode;
  view.transient_.reset();
  view.class_.reset();
}

}  // namespace zyn::objects

using namespace zyn;

const AcDbObjectId AcDbObjectId::kNull;

db::Database* AcDbObjectId::hostDatabase() const { return db_ ? db_ : &objects::workingDrawing(); }
bool AcDbObjectId::isValid() const { return !isNull() && hostDatabase()->get(db::ObjectId{value_}); }
bool AcDbObjectId::isErased() const {
  const db::Object* o = isNull() ? nullptr : hostDatabase()->get(db::ObjectId{value_});
  return o && o->isErased();
}
AcDbDatabase* AcDbObjectId::database() const { return isNull() ? nullptr : acdbDatabaseOf(*hostDatabase()); }

Acad::ErrorStatus acdbOpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  object = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  db::Database& db = *id.hostDatabase();
  db::Object* o = nullptr;
  if (mode == AcDb::kForNotify) {
    o = db.get(objects::dbId(id));
    if (!o) return Acad::eInvalidInput;
    if (o->isErased() && !openErased) return Acad::eWasErased;
  } else {
    Acad::ErrorStatus es = db.open(o, objects::dbId(id), mode == AcDb::kForWrite ? db::OpenMode::ForWrite : db::OpenMode::ForRead,
                                   openErased);
    if (es != Acad::eOk) return es;
  }
  object = objects::ObjectAccess::makeView(db, *o, mode);
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(object, id, mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject<AcDbEntity>(entity, id, mode, openErased);
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id.setNull();
  if (!name) return Acad::eInvalidAdsName;
  db::Database& db = objects::workingDrawing();
  const db::Object* o = db.get(db::idFromName(name));
  if (!o) return Acad::eInvalidAdsName;
  id = objects::makeId(db, o->id());
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id) {
  name[0] = name[1] = 0;
  if (id.isNull()) return Acad::eNullObjectId;
  if (!id.hostDatabase()->get(objects::dbId(id))) return Acad::eInvalidInput;
  db::nameFromId(objects::dbId(id), name);
  return Acad::eOk;
}
