// Appending entities to model space through the object interface, as the toolkit does.
#pragma once

#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"

namespace zyn::test {

// Appends the entity to model space of the working drawing; it stays open for write unless
// close is true. The id of the new entity, or null (the entity then stays the caller's).
inline AcDbObjectId appendToModelSpace(AcDbEntity* entity, bool close = true) {
  AcDbBlockTable* table = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
    return {};
  AcDbBlockTableRecord* space = nullptr;
  Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
  table->close();
  if (es != Acad::eOk) return {};
  AcDbObjectId id;
  es = space->appendAcDbEntity(id, entity);
  space->close();
  if (es != Acad::eOk) return {};
  if (close) entity->close();
  return id;
}

}  // namespace zyn::test
