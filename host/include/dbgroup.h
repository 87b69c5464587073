// A named (or anonymous) group of entities, kept in the group dictionary.
#pragma once

#include "dbidar.h"
#include "dbmain.h"

class AcDbGroup : public AcDbObject {
 public:
  AcDbGroup(const ACHAR* description = nullptr, bool selectable = true);
  static AcRxClass* desc();
  static AcDbGroup* cast(AcDbObject* object) { return dynamic_cast<AcDbGroup*>(object); }

  // The description as a new host string (acdbFree).
  ACHAR* description() const;
  Acad::ErrorStatus setDescription(const ACHAR* text);
  bool isSelectable() const;
  Acad::ErrorStatus setSelectable(bool selectable);
  bool isAnonymous() const;
  // Adds an entity at the end; eAlreadyInGroup when it is a member already.
  Acad::ErrorStatus append(AcDbObjectId id);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Adesk::UInt32 numEntries() const;
  // The members in their order.
  Adesk::UInt32 allEntityIds(AcDbObjectIdArray& ids) const;
  bool has(const AcDbEntity* entity) const;

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbGroup(ViewOf v) : AcDbObject(v, L"AcDbGroup") {}
};
