// The symbol tables (layers, linetypes, text styles, dimension styles, blocks, registered
// applications) and their records; a block record holds entities.
#pragma once

#include "dbcolor.h"
#include "dbmain.h"
#include "gepnt3d.h"

class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;

class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ~AcDbSymbolTableRecord() override;
  // The name as a new host string (released with acdbFree), or as a pointer that stays good
  // while the record is open.
  Acad::ErrorStatus getName(ACHAR*& name) const;
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  // eInvalidSymbolTableName for a name the host refuses; eDuplicateRecordName when the
  // record's table already has another record of that name.
  Acad::ErrorStatus setName(const ACHAR* name);
  bool isDependent() const;

 protected:
  AcDbSymbolTableRecord(const wchar_t* dxfType, const wchar_t* className) : AcDbObject(dxfType, className) {}
  AcDbSymbolTableRecord(ViewOf v, const wchar_t* className) : AcDbObject(v, className) {}
  int flags() const;
  Acad::ErrorStatus setFlag(int bit, bool on);

 private:
  mutable std::wstring nameCache_;
};

class AcDbSymbolTable : public AcDbObject {
 public:
  ~AcDbSymbolTable() override;
  // The record of that name: its id, or the record itself opened (eKeyNotFound when none).
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const;
  Acad::ErrorStatus getIdAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const {
    return getAt(name, id, getErased);
  }
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                          bool openErased = false) const;
  template <class R>
  Acad::ErrorStatus getAt(const ACHAR* name, R*& record, AcDb::OpenMode mode, bool openErased = false) const {
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(name, id, openErased);
    return es == Acad::eOk ? acdbOpenObject(record, id, mode, openErased) : es;
  }
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a transient record of this table's kind; the table must be open for write. The
  // record stays open for write (the caller closes it). eAlreadyInDb for a record in a
  // drawing, eDuplicateRecordName for a name the table has, eWrongObjectType for a record of
  // another table.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
  // Walks the records in the table's order; the caller deletes the iterator.
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

 protected:
  AcDbSymbolTable(ViewOf v, const wchar_t* className) : AcDbObject(v, className) {}
};

class AcDbSymbolTableIterator {
 public:
  ~AcDbSymbolTableIterator();
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode, bool openErased = false) const;
  template <class R>
  Acad::ErrorStatus getRecord(R*& record, AcDb::OpenMode mode, bool openErased = false) const {
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getRecordId(id);
    return es == Acad::eOk ? acdbOpenObject(record, id, mode, openErased) : es;
  }

 private:
  friend class AcDbSymbolTable;
  AcDbSymbolTableIterator(zyn::db::Database* db, uint64_t table) : db_(db), table_(table) {}
  zyn::db::Database* db_;
  uint64_t table_;
  long index_ = 0;
};
typedef AcDbSymbolTableIterator AcDbLayerTableIterator;
typedef AcDbSymbolTableIterator AcDbLinetypeTableIterator;
typedef AcDbSymbolTableIterator AcDbTextStyleTableIterator;
typedef AcDbSymbolTableIterator AcDbDimStyleTableIterator;
typedef AcDbSymbolTableIterator AcDbBlockTableIterator;
typedef AcDbSymbolTableIterator AcDbRegAppTableIterator;

// --- records ----------------------------------------------------------------------------------

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbLayerTableRecord();  // colour 7, linetype Continuous, on, thawed, unlocked
  static AcRxClass* desc();

  bool isFrozen() const;
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isOff() const;
  void setIsOff(bool off);
  bool isLocked() const;
  void setIsLocked(bool locked);
  // Frozen in new viewports.
  bool VPDFLT() const;
  void setVPDFLT(bool frozen);
  AcCmColor color() const;
  void setColor(const AcCmColor& color);
  AcDbObjectId linetypeObjectId() const;
  // eKeyNotFound for an id of no linetype record.
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbLayerTableRecord(ViewOf v) : AcDbSymbolTableRecord(v, L"AcDbLayerTableRecord") {}
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbTextStyleTableRecord();  // font txt, height 0, width 1
  static AcRxClass* desc();

  Acad::ErrorStatus fileName(ACHAR*& name) const;  // a new host string (acdbFree)
  Acad::ErrorStatus fileName(const ACHAR*& name) const;
  Acad::ErrorStatus setFileName(const ACHAR* name);
  Acad::ErrorStatus bigFontFileName(ACHAR*& name) const;
  Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const;
  Acad::ErrorStatus setBigFontFileName(const ACHAR* name);
  double xScale() const;  // the width factor
  Acad::ErrorStatus setXScale(double factor);
  double textSize() const;  // the fixed height, 0 for none
  Acad::ErrorStatus setTextSize(double height);
  double priorSize() const;
  Acad::ErrorStatus setPriorSize(double height);
  double obliquingAngle() const;
  Acad::ErrorStatus setObliquingAngle(double angle);

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbTextStyleTableRecord(ViewOf v) : AcDbSymbolTableRecord(v, L"AcDbTextStyleTableRecord") {}
  // Each const-pointer accessor has its own text, valid while the record is open.
  mutable std::wstring fileNameCache_;
  mutable std::wstring bigFontCache_;
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbLinetypeTableRecord();
  static AcRxClass* desc();
  Acad::ErrorStatus comments(const ACHAR*& text) const;
  Acad::ErrorStatus setComments(const ACHAR* text);
  double patternLength() const;
  int numDashes() const;

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbLinetypeTableRecord(ViewOf v) : AcDbSymbolTableRecord(v, L"AcDbLinetypeTableRecord") {}
  mutable std::wstring textCache_;
};

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbDimStyleTableRecord();
  static AcRxClass* desc();

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbDimStyleTableRecord(ViewOf v) : AcDbSymbolTableRecord(v, L"AcDbDimStyleTableRecord") {}
};

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbRegAppTableRecord();
  static AcRxClass* desc();

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbRegAppTableRecord(ViewOf v) : AcDbSymbolTableRecord(v, L"AcDbRegAppTableRecord") {}
};

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbBlockTableRecord();
  static AcRxClass* desc();

  // The base point (the BLOCK entity's point).
  AcGePoint3d origin() const;
  Acad::ErrorStatus setOrigin(const AcGePoint3d& p);
  bool isAnonymous() const;
  bool isLayout() const;  // model space or a paper space
  // Makes a transient entity a drawing entity owned by this record (which must be open for
  // write): the entity stays open for write and the caller closes it. eAlreadyInDb for an
  // entity already in a drawing, eNotInDatabase while this record is transient.
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  // Walks the record's entities in their order; the caller deletes the iterator.
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  bool hasEntities() const;

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbBlockTableRecord(ViewOf v) : AcDbSymbolTableRecord(v, L"AcDbBlockTableRecord") {}
};

class AcDbBlockTableRecordIterator {
 public:
  ~AcDbBlockTableRecordIterator();
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode, bool openErased = false) const;

 private:
  friend class AcDbBlockTableRecord;
  AcDbBlockTableRecordIterator(zyn::db::Database* db, uint64_t record) : db_(db), record_(record) {}
  zyn::db::Database* db_;
  uint64_t record_;
  long index_ = 0;
};

// --- tables -----------------------------------------------------------------------------------

// Each table's getAt also opens its own record class directly.
#define ZYN_SYMBOL_TABLE_CLASS(TABLE)                                                           \
  class TABLE : public AcDbSymbolTable {                                                        \
   public:                                                                                       \
    static AcRxClass* desc();                                                                    \
    using AcDbSymbolTable::add;                                                                  \
                                                                                                 \
   private:                                                                                      \
    friend class zyn::objects::ObjectAccess;                                                     \
    explicit TABLE(ViewOf v) : AcDbSymbolTable(v, L"" #TABLE) {}                                  \
  };
ZYN_SYMBOL_TABLE_CLASS(AcDbLayerTable)
ZYN_SYMBOL_TABLE_CLASS(AcDbLinetypeTable)
ZYN_SYMBOL_TABLE_CLASS(AcDbTextStyleTable)
ZYN_SYMBOL_TABLE_CLASS(AcDbDimStyleTable)
ZYN_SYMBOL_TABLE_CLASS(AcDbBlockTable)
ZYN_SYMBOL_TABLE_CLASS(AcDbRegAppTable)
#undef ZYN_SYMBOL_TABLE_CLASS

// Names of the two layout blocks.
#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"
