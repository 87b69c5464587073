// The long KxCreateLayer: a new layer with its colour, linetype and states.
#include "acutads.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbsymtb.h"

namespace {

// The linetype's id, or CONTINUOUS's (with the fallback message) when it is not loaded.
Acad::ErrorStatus linetypeOrContinuous(AcDbDatabase* db, const wchar_t* linetype, AcDbObjectId& id) {
  AcDbLinetypeTable* table = nullptr;
  Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  es = linetype != nullptr ? table->getIdAt(linetype, id, false) : Acad::eKeyNotFound;
  if (es != Acad::eOk) {
    acutPrintf(L"\nUnable to find %s linetype. Using CONTINUOUS", linetype != nullptr ? linetype : L"");
    es = table->getIdAt(L"CONTINUOUS", id, false);
  }
  table->close();
  return es;
}

// The new record's properties, in the order the host is asked for them.
Acad::ErrorStatus fillLayer(AcDbDatabase* db, AcDbLayerTableRecord* record, const wchar_t* name,
                            unsigned short color, const wchar_t* linetype, bool frozen, bool locked, bool off,
                            bool vpDefault) {
  Acad::ErrorStatus es = record->setName(name);
  if (es != Acad::eOk) return es;
  if ((es = record->setIsFrozen(frozen)) != Acad::eOk) return es;
  record->setIsOff(off);
  record->setVPDFLT(vpDefault);
  record->setIsLocked(locked);
  AcCmColor colour;
  if ((es = colour.setColorIndex(color)) != Acad::eOk) return es;
  record->setColor(colour);
  AcDbObjectId linetypeId;
  if ((es = linetypeOrContinuous(db, linetype, linetypeId)) != Acad::eOk) return es;
  return record->setLinetypeObjectId(linetypeId);
}

}  // namespace

Acad::ErrorStatus KxCreateLayer(const wchar_t* name, AcDbObjectId& id, unsigned short color, const wchar_t* linetype,
                                bool bFrozen, bool bLocked, bool bOff, bool bVpDflt) {
  id.setNull();
  if (name == nullptr) return Acad::eInvalidInput;
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  AcDbDatabase* db = services != nullptr ? services->workingDatabase() : nullptr;
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbLayerTable* table = nullptr;
  Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  es = table->getIdAt(name, id, false);
  if (es != Acad::eKeyNotFound) {
    // An existing layer is left as it is; any other lookup failure is passed up, with no id.
    if (es != Acad::eOk) id.setNull();
    table->close();
    return es;
  }
  id.setNull();
  auto* record = new AcDbLayerTableRecord;
  es = fillLayer(db, record, name, color, linetype, bFrozen, bLocked, bOff, bVpDflt);
  if (es == Acad::eOk) es = table->add(record);
  if (es != Acad::eOk) {
    delete record;
    table->close();
    return es;
  }
  id = record->objectId();
  es = record->close();
  table->close();
  return es;
}
