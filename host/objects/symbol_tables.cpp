// AcDbSymbolTable: looking records up, adding them, and walking them.
#include "db/entity_data.h"
#include "dbsymtb.h"
#include "objects/object_access.h"

using namespace zyn;
using objects::ObjectAccess;

namespace {

std::optional<db::TableKind> kindOf(const AcDbObject& table) {
  const db::Object* o = ObjectAccess::object(table);
  return o ? db::tableKindFromDxfName(o->name()) : std::nullopt;
}

// A name for a new anonymous block: *U and the first free number.
std::wstring anonymousName(const db::Database& db) {
  for (int n = 0;; ++n) {
    std::wstring name = L"*U" + std::to_wstring(n);
    if (db.findRecord(db::TableKind::Block, name).isNull()) return name;
  }
}

db::Groups withoutMarkers(const db::Groups& body) {
  db::Groups out;
  for (const db::Group& g : body)
    if (g.code != 100) out.push_back(g);
  return out;
}

}  // namespace

AcDbSymbolTable::~AcDbSymbolTable() = default;

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErased) const {
  id.setNull();
  const db::Object* table = resident();
  if (!table) return Acad::eNotInDatabase;
  if (!name) return Acad::eInvalidInput;
  db::Database& db = *ObjectAccess::database(*this);
  db::ObjectId found;
  for (db::ObjectId child : table->children()) {
    const db::Object* record = db.get(child);
    if (!record || !db::sameSymbolName(record->name(), name)) continue;
    if (!record->isErased()) {
      found = child;
      break;
    }
    if (getErased && found.isNull()) found = child;
  }
  if (found.isNull()) return Acad::eKeyNotFound;
  id = objects::makeId(db, found);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErased) const {
  return getAt<AcDbSymbolTableRecord>(name, record, mode, openErased);
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  const db::Object* table = resident();
  if (!table) return false;
  for (db::ObjectId child : table->children())
    if (child == objects::dbId(id)) {
      const db::Object* record = ObjectAccess::database(*this)->get(child);
      return record && !record->isErased();
    }
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
  AcDbObjectId id;
  return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record) {
  id.setNull();
  if (!record) return Acad::eNullObjectPointer;
  if (!resident()) return Acad::eNotInDatabase;
  if (Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
  objects::TransientData* data = ObjectAccess::transient(*record);
  if (!data) return Acad::eAlreadyInDb;
  std::optional<db::TableKind> kind = kindOf(*this);
  if (!kind || ObjectAccess::type(*record) != db::tableName(*kind)) return Acad::eWrongObjectType;
  db::Database& db = *ObjectAccess::database(*this);

  std::wstring name = objects::textOf(data->body, 2);
  bool anonymous = *kind == db::TableKind::Block && db::sameSymbolName(name, L"*U");
  if (anonymous) {
    name = anonymousName(db);
    objects::putGroup(L"BLOCK", data->blockBegin, 70, int32_t(objects::intOf(data->blockBegin, 70, 0) | 1));
  } else if (name.empty() || !db::isValidSymbolName(name)) {
    return Acad::eInvalidSymbolTableName;
  }
  if (!db.findRecord(*kind, name).isNull()) return Acad::eDuplicateRecordName;

  std::wstring error;
  db::ObjectId made = *kind == db::TableKind::Block ? db.addBlock(name, data->blockBegin, &error)
                                                    : db.addRecord(*kind, name, withoutMarkers(data->body), &error);
  if (made.isNull()) return Acad::eInvalidInput;
  db::Object* o = nullptr;
  db.open(o, made, db::OpenMode::ForWrite);
  o->xdata() = std::move(data->xdata);
  ObjectAccess::becomeResident(*record, db, *o, AcDb::kForWrite);
  id = objects::makeId(db, made);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  iterator = nullptr;
  if (!resident()) return Acad::eNotInDatabase;
  iterator = new AcDbSymbolTableIterator(ObjectAccess::database(*this), objectId().asOldId());
  iterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

// --- iterator ---------------------------------------------------------------------------------

namespace {

const std::vector<db::ObjectId>* childrenOf(db::Database* db, uint64_t owner) {
  const db::Object* o = db->get(db::ObjectId{owner});
  return o ? &o->children() : nullptr;
}

long childCount(db::Database* db, uint64_t owner) {
  const auto* children = childrenOf(db, owner);
  return children ? long(children->size()) : 0;
}

bool erasedChild(db::Database* db, uint64_t owner, long index) {
  const db::Object* o = db->get((*childrenOf(db, owner))[size_t(index)]);
  return !o || o->isErased();
}

// The cursor of both iterators: an index into the owner's children that steps over the erased
// ones when asked to.
void moveCursor(db::Database* db, uint64_t owner, long& index, bool forward, bool skipDeleted) {
  long n = childCount(db, owner);
  while (index >= 0 && index < n && skipDeleted && erasedChild(db, owner, index)) index += forward ? 1 : -1;
}

void startCursor(db::Database* db, uint64_t owner, long& index, bool atBeginning, bool skipDeleted) {
  index = atBeginning ? 0 : childCount(db, owner) - 1;
  moveCursor(db, owner, index, atBeginning, skipDeleted);
}

void stepCursor(db::Database* db, uint64_t owner, long& index, bool forward, bool skipDeleted) {
  index += forward ? 1 : -1;
  moveCursor(db, owner, index, forward, skipDeleted);
}

bool cursorDone(db::Database* db, uint64_t owner, long index) { return index < 0 || index >= childCount(db, owner); }

Acad::ErrorStatus cursorId(db::Database* db, uint64_t owner, long index, AcDbObjectId& id) {
  id.setNull();
  if (cursorDone(db, owner, index)) return Acad::eInvalidIndex;
  id = objects::makeId(*db, (*childrenOf(db, owner))[size_t(index)]);
  return Acad::eOk;
}

}  // namespace

AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  startCursor(db_, table_, index_, atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const { return cursorDone(db_, table_, index_); }

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  stepCursor(db_, table_, index_, forward, skipDeleted);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  return cursorId(db_, table_, index_, id);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErased) const {
  return getRecord<AcDbSymbolTableRecord>(record, mode, openErased);
}

// --- block record iterator --------------------------------------------------------------------

AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  startCursor(db_, record_, index_, atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const { return cursorDone(db_, record_, index_); }

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  stepCursor(db_, record_, index_, forward, skipDeleted);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  return cursorId(db_, record_, index_, id);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErased) const {
  entity = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getEntityId(id);
  return es == Acad::eOk ? acdbOpenObject(entity, id, mode, openErased) : es;
}
