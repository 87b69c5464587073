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

// A copy of the entity (and of its parts) in the database; the parts' pairs go to the map.
db::Object* cloneEntity(db::Database& db, const db::Object& source, AcDbIdMapping& map) {
  db::Object* copy = db.create(source.type(), {});
  copy->setEntity(true);
  copy->setRaw(source.isRaw());
  copy->body() = source.body();
  copy->xdata() = source.xdata();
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
