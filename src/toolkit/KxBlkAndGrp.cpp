// Blocks made from a selection set, references to blocks, and groups of a set's entities.
#include <vector>

#include "acedss.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbgroup.h"
#include "dbidmap.h"
#include "dbsymtb.h"
#include "acestext.h"
#include "rxregsvc.h"
#include "toolkit/toolkit_assert.h"

namespace {

constexpr const wchar_t* kSourceFile = L"KxBlkAndGrp";

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// Whether the block table has a record of the name; false too when the table cannot be read.
bool blockNameTaken(AcDbDatabase* db, const wchar_t* name, bool& readable) {
  AcDbBlockTable* table = nullptr;
  readable = db->getBlockTable(table, AcDb::kForRead) == Acad::eOk;
  if (!readable) return false;
  const bool taken = table->has(name);
  table->close();
  return taken;
}

// The set's entities that share the owner of the first one, in set order; an entity that cannot
// be opened is passed over.
AcDbObjectIdArray entitiesOfFirstOwner(const ads_name ss, int32_t length) {
  AcDbObjectIdArray ids;
  AcDbObjectId ownerId;
  for (int32_t i = 0; i < length; ++i) {
    ads_name name;
    AcDbObjectId id;
    if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    if (entity->ownerId() == ownerId) {
      ids.append(id);
    } else if (i == 0) {
      ownerId = entity->ownerId();
      ids.append(id);
    }
    entity->close();
  }
  return ids;
}

bool addBlockRecord(AcDbDatabase* db, const wchar_t* name, const AcGePoint3d& origin, AcDbObjectId& recordId) {
  AcDbBlockTableRecord* record = new AcDbBlockTableRecord;
  AcDbBlockTable* table = nullptr;
  if (record->setName(name) != Acad::eOk || record->setOrigin(origin) != Acad::eOk ||
      db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) {
    delete record;
    return false;
  }
  const Acad::ErrorStatus added = table->add(recordId, record);
  table->close();
  if (added != Acad::eOk) {
    delete record;
    return false;
  }
  if (record->close() != Acad::eOk) acrx_abort(L"Error closing block table record.\n");
  return true;
}

bool setErased(AcDbObjectId id, bool erasing) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite, !erasing) != Acad::eOk) return false;
  const bool done = object->erase(erasing) == Acad::eOk;
  object->close();
  return done;
}

// Takes a block record made here back out of the drawing: its clones and the record erased.
void discardBlock(AcDbObjectId recordId, const AcDbIdMapping& idMap) {
  AcDbIdMappingIter it(idMap);
  for (it.start(); !it.done(); it.next()) {
    AcDbIdPair pair;
    if (it.getMap(pair) && pair.isPrimary()) setErased(pair.value(), true);
  }
  setErased(recordId, true);
}

// Erases the sources of the clone; the ones erased go to erased, so that a failure can bring
// them back.
bool eraseSources(const AcDbIdMapping& idMap, AcDbObjectIdArray& erased) {
  AcDbIdMappingIter it(idMap);
  for (it.start(); !it.done(); it.next()) {
    AcDbIdPair pair;
    if (!it.getMap(pair) || !pair.isPrimary()) continue;
    AcDbObjectId source = pair.key();
    if (!KxEraseAObject(source)) return false;
    erased.append(source);
  }
  return true;
}

void bringBack(const AcDbObjectIdArray& erased) {
  for (int i = 0; i < erased.length(); ++i) setErased(erased[i], false);
}

bool postReference(AcDbObjectId blockId, const AcGePoint3d& position, const AcGeScale3d& scale, double rotation) {
  AcDbBlockReference* reference = new AcDbBlockReference;
  if (reference->setBlockTableRecord(blockId) != Acad::eOk || reference->setPosition(position) != Acad::eOk ||
      reference->setRotation(rotation) != Acad::eOk || reference->setScaleFactors(scale) != Acad::eOk) {
    delete reference;
    return false;
  }
  AcDbObjectId referenceId;
  if (KxPostToDb(reference, referenceId) == Acad::eOk) return true;
  if (reference->isTransient()) {
    delete reference;
  } else {
    reference->erase(true);
    reference->close();
  }
  return false;
}

}  // namespace

bool KxMakeABlock(const wchar_t* name, const AcGePoint3d& origin, const ads_name ss, bool bInsert, bool bErase) {
  if (!KX_CHECK(name, kSourceFile)) return false;
  AcDbDatabase* db = workingDatabase();
  bool tableReadable = false;
  if (blockNameTaken(db, name, tableReadable)) {
    acutPrintf(L"\nBlock name \"%s\" is already present in block table!", name);
    return false;
  }
  if (!tableReadable) return false;
  int32_t length = 0;
  if (acedSSLength(ss, &length) != RTNORM) {
    // The set is the caller's: it is left as it was.
    acutPrintf(L"Invalid selection set.\n");
    return false;
  }
  const AcDbObjectIdArray sources = entitiesOfFirstOwner(ss, length);
  AcDbObjectId blockId;
  if (!addBlockRecord(db, name, origin, blockId)) return false;
  AcDbIdMapping idMap;
  if (db->deepCloneObjects(sources, blockId, idMap, false) != Acad::eOk) {
    discardBlock(blockId, idMap);
    return false;
  }
  // From here a failure takes back what was done, so the drawing stays as it was.
  AcDbObjectIdArray erased;
  if (bErase && !eraseSources(idMap, erased)) {
    bringBack(erased);
    discardBlock(blockId, idMap);
    return false;
  }
  if (bInsert && !postReference(blockId, origin, AcGeScale3d(1.0, 1.0, 1.0), 0.0)) {
    bringBack(erased);
    discardBlock(blockId, idMap);
    return false;
  }
  return true;
}

bool KxInsertABlock(wchar_t* name, AcGePoint3d& position, double xScale, double yScale, double zScale,
                    double rotation) {
  if (!KX_CHECK(name, kSourceFile)) return false;
  AcDbBlockTable* table = nullptr;
  // Looking a name up needs only a read open.
  if (workingDatabase()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"Unable to open block table.\n");
    return false;
  }
  AcDbObjectId blockId;
  const Acad::ErrorStatus found = table->getIdAt(name, blockId);
  table->close();
  if (found != Acad::eOk) {
    acutPrintf(L"Unable to get block table record Id,named :%s", name);
    return false;
  }
  return postReference(blockId, position, AcGeScale3d(xScale, yScale, zScale), rotation);
}

bool KxCreateGroup(const wchar_t* pGroupName, const ads_name ss) {
  if (!KX_CHECK(pGroupName, kSourceFile)) return false;
  // The members first, so that a set naming something that is no entity leaves no group.
  AcDbObjectIdArray members;
  int32_t length = 0;
  if (acedSSLength(ss, &length) != RTNORM) length = 0;
  for (int32_t i = 0; i < length; ++i) {
    ads_name name;
    AcDbObjectId id;
    if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) return false;
    members.append(id);
  }
  AcDbDictionary* groups = nullptr;
  if (workingDatabase()->getGroupDictionary(groups, AcDb::kForWrite) != Acad::eOk) return false;
  AcDbGroup* group = new AcDbGroup;
  group->setDescription(pGroupName);
  AcDbObjectId groupId;
  const Acad::ErrorStatus es = groups->setAt(pGroupName, group, groupId);
  if (es != Acad::eOk) {
    _KxDAlert(L"Can not add group(name=%s) to groupDict\nfor %s", pGroupName, acadErrorStatusText(es));
    groups->close();
    delete group;
    return false;
  }
  bool appended = true;
  for (int i = 0; appended && i < members.length(); ++i) appended = group->append(members[i]) == Acad::eOk;
  if (!appended) {
    // Out of the dictionary and erased: the drawing has no half-made group.
    ACHAR* key = nullptr;
    if (groups->nameAt(groupId, key) == Acad::eOk) groups->remove(key);
    acdbFree(key);
    group->erase(true);
  }
  group->close();
  groups->close();
  return appended;
}
