// The drawing database as the toolkit holds it, and the host's services that give the
// working one.
#pragma once

#include <memory>

#include "acdb.h"
#include "dbid.h"
#include "dbidar.h"
#include "dbidmap.h"
#include "rxdefs.h"

namespace zyn {
class Host;
namespace db {
class Database;
}
}  // namespace zyn
class AcDbSymbolTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbDimStyleTable;
class AcDbBlockTable;
class AcDbRegAppTable;
class AcDbDictionary;

class AcDbDatabase {
 public:
  // A drawing of its own (the standard tables, spaces and dictionaries), which this object
  // owns; with buildDefaultDrawing false it is empty until a file is read into it.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  // The toolkit's view of a drawing the host holds.
  explicit AcDbDatabase(zyn::db::Database& db) : db_(db) {}
  ~AcDbDatabase();
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;
  zyn::db::Database& impl() const { return db_; }

  // Opens a table of this drawing; the caller closes it.
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);

  // Opens the named-object dictionary or the group dictionary; the caller closes it.
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode = AcDb::kForRead);

  // Copies the entities into the block record owner (of this drawing), each with its vertices
  // or attributes and its extended data; idMap gets a pair for every copy, primary for the
  // entities of the list. The sources stay as they are. eInvalidInput for an owner that is no
  // block record or an id that is no entity of this drawing (nothing is copied then).
  Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& owner, AcDbIdMapping& idMap,
                                     bool deferXlation = false);

  AcDbObjectId layerTableId() const;
  AcDbObjectId linetypeTableId() const;
  AcDbObjectId textStyleTableId() const;
  AcDbObjectId dimStyleTableId() const;
  AcDbObjectId blockTableId() const;
  AcDbObjectId regAppTableId() const;
  AcDbObjectId modelSpaceId() const;
  AcDbObjectId paperSpaceId() const;
  AcDbObjectId namedObjectsDictionaryId() const;
  AcDbObjectId groupDictionaryId() const;
  // The current layer (clayer), as an id of this drawing's layer table.
  AcDbObjectId clayer() const;

 private:
  std::shared_ptr<zyn::db::Database> owned_;
  zyn::db::Database& db_;
};

// The toolkit's view of a drawing (made the first time it is asked for, kept with the drawing).
AcDbDatabase* acdbDatabaseOf(zyn::db::Database& db);

// Each host has its own; acdbHostApplicationServices() is the current host's.
class AcDbHostApplicationServices {
 public:
  explicit AcDbHostApplicationServices(zyn::Host& host) : host_(host) {}
  AcDbHostApplicationServices(const AcDbHostApplicationServices&) = delete;
  AcDbHostApplicationServices& operator=(const AcDbHostApplicationServices&) = delete;
  AcDbDatabase* workingDatabase() const;

 private:
  zyn::Host& host_;
};
AcDbHostApplicationServices* acdbHostApplicationServices();
