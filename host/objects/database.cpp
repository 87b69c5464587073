// AcDbDatabase: a drawing as the toolkit holds it, its tables and well-known objects.
#include "dbapserv.h"
#include "dbsymtb.h"
#include "objects/object_access.h"

using namespace zyn;

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool)
    : owned_(buildDefaultDrawing ? std::make_shared<db::Database>() : std::make_shared<db::Database>(db::Database::Empty{})),
      db_(*owned_) {
  // The drawing knows this object as its view without owning it.
  db_.facade = std::shared_ptr<void>(this, [](void*) {});
}

AcDbDatabase::~AcDbDatabase() = default;

AcDbDatabase* acdbDatabaseOf(db::Database& db) {
  if (!db.facade) db.facade = std::make_shared<AcDbDatabase>(db);
  return static_cast<AcDbDatabase*>(db.facade.get());
}

namespace {

template <class T>
Acad::ErrorStatus openTable(db::Database& db, db::TableKind kind, T*& table, AcDb::OpenMode mode) {
  table = nullptr;
  db::ObjectId id = db.table(kind);
  if (id.isNull()) return Acad::eNullObjectId;
  return acdbOpenObject(table, objects::makeId(db, id), mode);
}

}  // namespace

// Each table class opens the table of its kind.
#define ZYN_GET_SYMBOL_TABLE(TABLE, KIND)                                              \
  Acad::ErrorStatus AcDbDatabase::getSymbolTable(TABLE*& t, AcDb::OpenMode m) {        \
    return openTable(db_, db::TableKind::KIND, t, m);                                  \
  }
ZYN_GET_SYMBOL_TABLE(AcDbLayerTable, Layer)
ZYN_GET_SYMBOL_TABLE(AcDbLinetypeTable, Linetype)
ZYN_GET_SYMBOL_TABLE(AcDbTextStyleTable, TextStyle)
ZYN_GET_SYMBOL_TABLE(AcDbDimStyleTable, DimStyle)
ZYN_GET_SYMBOL_TABLE(AcDbBlockTable, Block)
ZYN_GET_SYMBOL_TABLE(AcDbRegAppTable, RegApp)
#undef ZYN_GET_SYMBOL_TABLE

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return getSymbolTable(t, m); }
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) { return getSymbolTable(t, m); }
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) { return getSymbolTable(t, m); }
Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& t, AcDb::OpenMode m) { return getSymbolTable(t, m); }
Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return getSymbolTable(t, m); }
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return getSymbolTable(t, m); }

AcDbObjectId AcDbDatabase::layerTableId() const { return objects::makeId(db_, db_.table(db::TableKind::Layer)); }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return objects::makeId(db_, db_.table(db::TableKind::Linetype)); }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return objects::makeId(db_, db_.table(db::TableKind::TextStyle)); }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return objects::makeId(db_, db_.table(db::TableKind::DimStyle)); }
AcDbObjectId AcDbDatabase::blockTableId() const { return objects::makeId(db_, db_.table(db::TableKind::Block)); }
AcDbObjectId AcDbDatabase::regAppTableId() const { return objects::makeId(db_, db_.table(db::TableKind::RegApp)); }
AcDbObjectId AcDbDatabase::modelSpaceId() const { return objects::makeId(db_, db_.modelSpace()); }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return objects::makeId(db_, db_.paperSpace()); }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return objects::makeId(db_, db_.namedObjects()); }
AcDbObjectId AcDbDatabase::groupDictionaryId() const { return objects::makeId(db_, db_.groupDictionary()); }

AcDbObjectId AcDbDatabase::clayer() const {
  const db::Groups* g = db_.headerVariable(L"$CLAYER");
  std::wstring name = g ? objects::textOf(*g, 8, L"0") : L"0";
  db::ObjectId id = db_.findRecord(db::TableKind::Layer, name);
  if (id.isNull()) id = db_.findRecord(db::TableKind::Layer, L"0");
  return objects::makeId(db_, id);
}
