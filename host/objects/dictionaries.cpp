// AcDbDictionary over the drawing's dictionary objects: entries are a key group (3) followed
// by the entry's handle (350, or 360 for an owned one).
#include "dbapserv.h"
#include "dbdict.h"
#include "objects/class_desc.h"
#include "objects/object_access.h"

using namespace zyn;
using objects::ObjectAccess;

namespace {

bool isEntryValue(const db::Group& g) { return g.code == 350 || g.code == 360; }

// The index of the key group of the entry under key, or npos.
size_t entryIndex(const db::Groups& body, std::wstring_view key) {
  for (size_t i = 0; i + 1 < body.size(); ++i)
    if (body[i].code == 3 && body[i].str() && db::sameSymbolName(*body[i].str(), key) && isEntryValue(body[i + 1]))
      return i;
  return std::wstring::npos;
}

bool liveEntry(const db::Database& db, const db::Groups& body, size_t i) {
  if (i + 1 >= body.size() || body[i].code != 3 || !isEntryValue(body[i + 1])) return false;
  const db::Object* target = db.byHandle(body[i + 1].handle());
  return target && !target->isErased();
}

std::wstring anonymousGroupName(const db::Database& db, db::ObjectId dictionary) {
  for (int n = 1;; ++n) {
    std::wstring name = L"*A" + std::to_wstring(n);
    if (db.dictionaryGet(dictionary, name).isNull()) return name;
  }
}

}  // namespace

ZYN_OBJECT_DESC(AcDbDictionary, L"DICTIONARY")

AcDbDictionary::AcDbDictionary() : AcDbObject(L"DICTIONARY", L"AcDbDictionary") {}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
  id.setNull();
  if (!key) return Acad::eInvalidInput;
  const db::Object* o = resident();
  if (!o) return Acad::eKeyNotFound;
  db::Database& db = *ObjectAccess::database(*this);
  db::ObjectId found = db.dictionaryGet(o->id(), key);
  if (found.isNull()) return Acad::eKeyNotFound;
  id = objects::makeId(db, found);
  return Acad::eOk;
}

bool AcDbDictionary::has(const ACHAR* key) const {
  AcDbObjectId id;
  return getAt(key, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId id) const {
  const db::Object* o = resident();
  if (!o) return false;
  const db::Database& db = *ObjectAccess::database(*this);
  const db::Object* target = db.get(objects::dbId(id));
  if (!target || target->isErased()) return false;
  for (size_t i = 0; i + 1 < o->body().size(); ++i)
    if (o->body()[i].code == 3 && isEntryValue(o->body()[i + 1]) && o->body()[i + 1].handle() == target->handle())
      return true;
  return false;
}

Adesk::UInt32 AcDbDictionary::numEntries() const {
  const db::Object* o = resident();
  if (!o) return 0;
  Adesk::UInt32 n = 0;
  for (size_t i = 0; i < o->body().size(); ++i) n += liveEntry(*ObjectAccess::database(*this), o->body(), i);
  return n;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* value, AcDbObjectId& id) {
  id.setNull();
  if (!key || !value) return Acad::eInvalidInput;
  db::Object* dict = resident();
  if (!dict) return Acad::eNotInDatabase;
  if (Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
  if (!ObjectAccess::transient(*value)) return Acad::eAlreadyInDb;
  db::Database& db = *ObjectAccess::database(*this);
  std::wstring name = key;
  if (name.empty()) return Acad::eInvalidKey;
  bool anonymousGroup = dict->id() == db.groupDictionary() && name == L"*U";
  if (anonymousGroup) {
    name = anonymousGroupName(db, dict->id());
    objects::putGroup(L"GROUP", ObjectAccess::transient(*value)->body, 70, int32_t(1));
  }
  if (db::Object* old = db.get(db.dictionaryGet(dict->id(), name)); old && !old->isOpen()) {
    db.noteChanging(*old);
    old->setErased(true);
  }
  db::Object& made = ObjectAccess::addToDatabase(*value, db, dict->id());
  db.dictionarySet(dict->id(), name, made.id());
  id = objects::makeId(db, made.id());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
  AcDbObjectId id;
  return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& id) {
  id.setNull();
  if (!key) return Acad::eInvalidInput;
  db::Object* dict = resident();
  if (!dict) return Acad::eNotInDatabase;
  if (Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
  size_t i = entryIndex(dict->body(), key);
  if (i == std::wstring::npos) return Acad::eKeyNotFound;
  db::Database& db = *ObjectAccess::database(*this);
  id = objects::makeId(db, db.idOf(dict->body()[i + 1].handle()));
  dict->body().erase(dict->body().begin() + long(i), dict->body().begin() + long(i) + 2);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& key) const {
  key = nullptr;
  const db::Object* o = resident();
  const db::Object* target = o ? ObjectAccess::database(*this)->get(objects::dbId(id)) : nullptr;
  if (!target) return Acad::eKeyNotFound;
  for (size_t i = 0; i + 1 < o->body().size(); ++i)
    if (o->body()[i].code == 3 && isEntryValue(o->body()[i + 1]) && o->body()[i + 1].handle() == target->handle()) {
      key = objects::hostString(*o->body()[i].str());
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
  if (!resident()) return nullptr;
  return new AcDbDictionaryIterator(ObjectAccess::database(*this), objectId().asOldId());
}

// --- iterator ---------------------------------------------------------------------------------

AcDbDictionaryIterator::AcDbDictionaryIterator(db::Database* db, uint64_t dictionary)
    : db_(db), dictionary_(dictionary) {
  settle();
}

AcDbDictionaryIterator::~AcDbDictionaryIterator() = default;

void AcDbDictionaryIterator::settle() {
  const db::Object* o = db_->get(db::ObjectId{dictionary_});
  if (!o) {
    index_ = SIZE_MAX;
    return;
  }
  while (index_ < o->body().size() && !liveEntry(*db_, o->body(), index_)) ++index_;
}

bool AcDbDictionaryIterator::done() const {
  const db::Object* o = db_->get(db::ObjectId{dictionary_});
  return !o || index_ >= o->body().size();
}

bool AcDbDictionaryIterator::next() {
  if (done()) return false;
  index_ += 2;
  settle();
  return !done();
}

const ACHAR* AcDbDictionaryIterator::name() const {
  name_.clear();
  if (!done()) name_ = *db_->get(db::ObjectId{dictionary_})->body()[index_].str();
  return name_.c_str();
}

AcDbObjectId AcDbDictionaryIterator::objectId() const {
  if (done()) return {};
  const db::Object* o = db_->get(db::ObjectId{dictionary_});
  return objects::makeId(*db_, db_->idOf(o->body()[index_ + 1].handle()));
}

// --- the database's dictionaries --------------------------------------------------------------

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode) {
  dictionary = nullptr;
  return acdbOpenObject(dictionary, namedObjectsDictionaryId(), mode);
}

Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode) {
  dictionary = nullptr;
  return acdbOpenObject(dictionary, groupDictionaryId(), mode);
}
