// Deep cloning of entities into a block record, and the mapping of what was copied.
#include "dbapserv.h"
#include "objects/object_access.h"

using namespace zyn;

void AcDbIdMapping::assign(const AcDbIdPair& pair) {
  if (!change(pair)) pairs_.push_back(pair);
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
  for (const AcDbIdPair& p : pairs_)
    if (p.key() == pair.key()) {
      pair = p;
      return true;
    }
  return false;
}

bool AcDbIdMapping::change(const AcDbIdPair& pair) {
  for (AcDbIdPair& p : pairs_)
    if (p.key() == pair.key()) {
      p = pair;
      return true;
    }
  return false;
}

bool AcDbIdMapping::del(AcDbObjectId key) {
  for (auto it = pairs_.begin(); it != pairs_.end(); ++it)
    if (it->key() == key) {
      pairs_.erase(it);
      return true;
    }
  return false;
}

namespace {

// A copy of a dictionary entry's object (a record, or a dictionary with its own entries) owned
// by owner.
db::Object* cloneEntryObject(db::Database& db, const db::Object& source, db::ObjectId owner);

// The entries of the source dictionary copied into the target dictionary under their keys.
void cloneDictionaryEntries(db::Database& db, const db::Object& source, db::Object& target) {
  const db::Groups& body = source.body();
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i].code != 3 || !body[i].str() || (body[i + 1].code != 350 && body[i + 1].code != 360)) continue;
    const db::HandleRef* ref = std::get_if<db::HandleRef>(&body[i + 1].value);
    const db::Object* entry = ref ? db.byHandle(ref->handle) : nullptr;
    if (!entry || entry->isErased()) continue;
    db::Object* copy = cloneEntryObject(db, *entry, target.id());
    db.dictionarySet(target.id(), *body[i].str(), copy->id(), body[i + 1].code == 360);
  }
}

db::Object* cloneEntryObject(db::Database& db, const db::Object& source, db::ObjectId owner) {
  db::Object* copy = db.create(source.type(), owner);
  copy->setRaw(source.isRaw());
  copy->xdata() = source.xdata();
  if (source.type() == L"DICTIONARY") {
    // The entries' handles are the copies', so the body is built again from the flags on.
    for (const db::Group& g : source.body())
      if (g.code != 3 && g.code != 350 && g.code != 360) copy->body().push_back(g);
    cloneDictionaryEntries(db, source, *copy);
  } else {
    copy->body() = source.body();
  }
  copy->reactors().push_back(db.get(owner)->handle());
  return copy;
}

// The copy gets an extension dictionary of its own holding copies of the source's entries.
void cloneExtensionDictionary(db::Database& db, const db::Object& source, db::Object& copy) {
  const db::Object* dict = db.byHandle(source.extensionDictionary());
  if (!dict || dict->isErased()) return;
  db::Object* target = db.get(db.extensionDictionary(copy, true));
  cloneDictionaryEntries(db, *dict, *target);
}

// A copy of the entity (and of its parts) in the database; the parts' pairs go to the map.
db::Object* cloneEntity(db::Database& db, const db::Object& source, AcDbIdMapping& map) {
  db::Object* copy = db.create(source.type(), {});
  copy->setEntity(true);
  copy->setRaw(source.isRaw());
  copy->body() = source.body();
  copy->xdata() = source.xdata();
  cloneExtensionDictionary(db, source, *copy);
  for (db::ObjectId partId : source.children()) {
    const db::Object* part = db.get(partId);
    if (!part || part->isErased()) continue;
    db::Object* partCopy = cloneEntity(db, *part, map);
    db.appendSubEntity(*copy, *partCopy);
    map.assign(AcDbIdPair(objects::makeId(db, partId), objects::makeId(db, partCopy->id()), true, false));
  }
  return copy;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& owner,
                                                 AcDbIdMapping& idMap, bool) {
  const db::Object* record = db_.get(objects::dbId(owner));
  if (!record || record->type() != L"BLOCK_RECORD") return Acad::eInvalidInput;
  for (int i = 0; i < ids.length(); ++i) {
    const db::Object* source = db_.get(objects::dbId(ids[i]));
    if (!source || !source->isEntity()) return Acad::eInvalidInput;
  }
  for (int i = 0; i < ids.length(); ++i) {
    const db::Object* source = db_.get(objects::dbId(ids[i]));
    db::Object* copy = cloneEntity(db_, *source, idMap);
    db_.appendEntity(record->id(), *copy);
    idMap.assign(AcDbIdPair(ids[i], objects::makeId(db_, copy->id()), true, true));
  }
  return Acad::eOk;
}
