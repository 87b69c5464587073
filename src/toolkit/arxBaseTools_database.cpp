// The toolkit's database functions: erasing an object, posting entities to model space, and the
// symbol tables (existence tests, new layers and text styles, id lookups, a coloured point).
#include <cwchar>

#include "acutads.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "rxregsvc.h"
#include "toolkit/toolkit_assert.h"

namespace {

constexpr const wchar_t* kSourceFile = L"arxBaseTools";

AcDbDatabase* workingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// Appends the entity to model space of the working drawing, leaving it open for write. Every
// table and record opened here is closed again, on failure too.
Acad::ErrorStatus appendToModelSpace(AcDbEntity* entity, AcDbObjectId& id) {
  if (entity == nullptr) return Acad::eNullEntityPointer;
  AcDbDatabase* db = workingDatabase();
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbBlockTable* blocks = nullptr;
  Acad::ErrorStatus es = db->getBlockTable(blocks, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId spaceId;
  es = blocks->getIdAt(ACDB_MODEL_SPACE, spaceId);
  AcDbBlockTableRecord* space = nullptr;
  if (es == Acad::eOk) es = acdbOpenObject(space, spaceId, AcDb::kForWrite);
  blocks->close();
  if (es != Acad::eOk) return es;
  const Acad::ErrorStatus appended = space->appendAcDbEntity(id, entity);
  const Acad::ErrorStatus closed = space->close();
  return appended != Acad::eOk ? appended : closed;
}

// Opens a table of the working drawing (or of db) for read.
template <class Table>
Acad::ErrorStatus openTable(Table*& table, AcDbDatabase* db = nullptr, AcDb::OpenMode mode = AcDb::kForRead) {
  table = nullptr;
  if (db == nullptr) db = workingDatabase();
  if (db == nullptr) return Acad::eNoDatabase;
  return db->getSymbolTable(table, mode);
}

template <class Table>
bool tableHas(const wchar_t* name) {
  Table* table = nullptr;
  if (name == nullptr || openTable(table) != Acad::eOk) return false;
  AcDbObjectId id;
  const bool found = table->getIdAt(name, id, false) == Acad::eOk;
  table->close();
  return found;
}

template <class Table>
Acad::ErrorStatus lookUpId(const wchar_t* name, AcDbDatabase* db, AcDbObjectId& id) {
  Table* table = nullptr;
  Acad::ErrorStatus es = openTable(table, db);
  if (es != Acad::eOk) return es;
  es = table->getIdAt(name, id, false);
  table->close();
  return es;
}

// The record of name in the table, made by make() and added when missing: the shape the short
// KxCreateLayer and KxCreateTextStyle share.
template <class Table, class Make>
Acad::ErrorStatus findOrAdd(const wchar_t* name, AcDbObjectId& id, Make make) {
  id.setNull();
  if (name == nullptr || std::wcschr(name, L',') != nullptr) return Acad::eInvalidInput;
  Table* table = nullptr;
  Acad::ErrorStatus es = openTable(table);
  if (es != Acad::eOk) return es;
  if (table->getIdAt(name, id, false) == Acad::eOk) {
    table->close();
    return Acad::eOk;
  }
  id.setNull();
  AcDbSymbolTableRecord* record = make();
  if (record == nullptr) {
    table->close();
    return Acad::eOutOfMemory;
  }
  es = record->setName(name);
  if (es == Acad::eOk) es = table->upgradeOpen();
  if (es == Acad::eOk) es = table->add(id, record);
  if (es == Acad::eOk) {
    record->close();
  } else {
    delete record;
    id.setNull();
  }
  table->close();
  return es;
}

}  // namespace

bool KxEraseAObject(AcDbObjectId& id) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite, false) != Acad::eOk) {
    acutPrintf(L"Error opening object for write.\n");
    return false;
  }
  if (object->erase(true) != Acad::eOk) {
    acutPrintf(L"Error erasing original object.\n");
    if (object->close() != Acad::eOk) acrx_abort(L"Error closing original object.\n");
    return false;
  }
  if (object->close() != Acad::eOk) acrx_abort(L"Error closing original object.\n");
  return true;
}

Acad::ErrorStatus KxPostToDb(AcDbEntity* pEnt) {
  AcDbObjectId id;
  return KxPostToDb(pEnt, id);
}

Acad::ErrorStatus KxPostToDb(AcDbEntity* pEnt, AcDbObjectId& id) {
  const Acad::ErrorStatus es = appendToModelSpace(pEnt, id);
  if (es != Acad::eOk) return es;
  return pEnt->close();
}

Acad::ErrorStatus KxAddToDb(AcDbEntity* pEnt) {
  AcDbObjectId id;
  return KxAddToDb(pEnt, id);
}

Acad::ErrorStatus KxAddToDb(AcDbEntity* pEnt, AcDbObjectId& id) { return appendToModelSpace(pEnt, id); }

bool KxLineTypeIsExist(const wchar_t* name) { return tableHas<AcDbLinetypeTable>(name); }
bool KxDimStyleIsExist(const wchar_t* name) { return tableHas<AcDbDimStyleTable>(name); }
bool KxLayIsExist(const wchar_t* name) { return tableHas<AcDbLayerTable>(name); }

Acad::ErrorStatus KxCreateLayer(const wchar_t* name, AcDbObjectId& id) {
  return findOrAdd<AcDbLayerTable>(name, id, [] { return new AcDbLayerTableRecord; });
}

Acad::ErrorStatus KxCreateTextStyle(const wchar_t* name, const wchar_t* fontFile, const wchar_t* bigFontFile,
                                    AcDbObjectId& id) {
  return findOrAdd<AcDbTextStyleTable>(name, id, [&]() -> AcDbSymbolTableRecord* {
    auto* style = new AcDbTextStyleTableRecord;
    style->setFileName(fontFile != nullptr ? fontFile : L"");
    style->setBigFontFileName(bigFontFile != nullptr ? bigFontFile : L"");
    style->setXScale(1.0);
    return style;
  });
}

Acad::ErrorStatus KxGetTextStyleId(const wchar_t* styleName, AcDbDatabase* db, AcDbObjectId& id) {
  if (!KX_CHECK(styleName, kSourceFile)) return Acad::eInvalidInput;
  return lookUpId<AcDbTextStyleTable>(styleName, db, id);
}

Acad::ErrorStatus KxGetLinetypeId(const wchar_t* str, AcDbDatabase* db, AcDbObjectId& id) {
  if (!KX_CHECK(str, kSourceFile)) return Acad::eInvalidInput;
  return lookUpId<AcDbLinetypeTable>(str, db, id);
}

Acad::ErrorStatus KxGetLayerId(const wchar_t* str, AcDbDatabase* db, AcDbObjectId& id) {
  if (!KX_CHECK(str, kSourceFile)) return Acad::eInvalidInput;
  return lookUpId<AcDbLayerTable>(str, db, id);
}

bool KxMakePoint(AcGePoint3d& pt, int color) {
  auto* point = new AcDbPoint(pt);
  point->setColorIndex(static_cast<Adesk::UInt16>(color), true);
  if (KxPostToDb(point) == Acad::eOk) return true;
  // The point never reached the drawing: it is still ours.
  if (point->isTransient()) delete point;
  _KxDAlert(L"不能生成点");
  return false;
}
