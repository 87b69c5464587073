// The database's objects as the toolkit sees them: AcDbObject and AcDbEntity, opening and
// closing by id, and the conversions between ids and entity names.
//
// An object made with new belongs to no drawing (transient) and holds its own data until it is
// added (appendAcDbEntity, a table's add); from then on it is a view of the drawing's object,
// open as it was added. acdbOpenObject gives a new view each time; close() ends the open and
// deletes the view, so a pointer is not used after close. A transient object is open for write
// from the start and is deleted by its owner with delete; it cannot be closed (close() answers
// eNotInDatabase and leaves it alone).
#pragma once

#include <memory>
#include <string>

#include "acdb.h"
#include "adsdef.h"
#include "dbcolor.h"
#include "dbextent.h"
#include "dbid.h"
#include "gept3dar.h"
#include "rxdefs.h"
#include "rxregsvc.h"

namespace zyn::db {
class Database;
class Object;
}  // namespace zyn::db
namespace zyn::objects {
struct TransientData;
class ObjectAccess;
}  // namespace zyn::objects

class AcDbDatabase;
class AcDbEntity;

// What a protocol extension (an interface that a class of objects offers beside its own
// members, as AcDbEntityHyperlinkPE) derives from.
class AcDbProtocolExtension {
 public:
  virtual ~AcDbProtocolExtension() = default;
};

class AcDbObject {
 public:
  virtual ~AcDbObject();
  AcDbObject(const AcDbObject&) = delete;
  AcDbObject& operator=(const AcDbObject&) = delete;

  // The object's class; the DXF name is the drawing object's type.
  AcRxClass* isA() const;

  AcDbObjectId objectId() const;  // null while transient
  AcDbObjectId ownerId() const;
  AcDbDatabase* database() const;  // null while transient
  bool isErased() const;
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isTransient() const { return db_ == nullptr; }

  // Ends this open and deletes this view; eNotInDatabase (nothing deleted) while transient.
  Acad::ErrorStatus close();
  // A read open becomes a write open when it is the only open; eWasOpenForRead otherwise.
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  // Erases (or, with false, brings back) the object; it must be open for write.
  Acad::ErrorStatus erase(bool erasing = true);

  // The extended data of one application (all applications when appName is null), as a chain
  // that begins with the application's 1001 node; null when there is none. The caller releases
  // it with acutRelRb.
  resbuf* xData(const ACHAR* appName = nullptr) const;
  // Replaces the extended data of each application the chain names (a 1001 node alone removes
  // that application's data). The applications must be registered; the chain stays the caller's.
  Acad::ErrorStatus setXData(const resbuf* xdata);

  AcDbObjectId extensionDictionary() const;
  Acad::ErrorStatus createExtensionDictionary();

  // The object's protocol extension of that class (AcDbEntityHyperlinkPE::desc() for an
  // entity), or null when its class offers none.
  AcDbProtocolExtension* x(const AcRxClass* protocol) const;

 protected:
  // A transient object of that DXF type with its type's default groups and these given ones.
  AcDbObject(const wchar_t* dxfType, const wchar_t* className);
  struct ViewOf {};
  AcDbObject(ViewOf, const wchar_t* className);

  // The groups of the object: its own while transient, the drawing object's once resident.
  zyn::objects::TransientData* transient() const { return transient_.get(); }
  zyn::db::Object* resident() const;
  Acad::ErrorStatus checkWrite() const;

 private:
  friend class zyn::objects::ObjectAccess;
  std::wstring className_;
  std::wstring type_;
  zyn::db::Database* db_ = nullptr;
  uint64_t id_ = 0;
  int mode_ = -1;  // AcDb::OpenMode while resident
  std::unique_ptr<zyn::objects::TransientData> transient_;
  mutable std::unique_ptr<AcRxClass> class_;
};

class AcDbEntity : public AcDbObject {
 public:
  ~AcDbEntity() override;

  // The layer's name as a new host string, which the caller releases with acdbFree.
  ACHAR* layer() const;
  AcDbObjectId layerId() const;
  // eKeyNotFound when the drawing (the working one for a transient entity) has no such layer.
  Acad::ErrorStatus setLayer(const ACHAR* layerName, bool doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true);
  // 256 is BYLAYER, 0 BYBLOCK.
  Adesk::UInt16 colorIndex() const;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true);
  AcCmColor color() const;
  Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
  ACHAR* linetype() const;
  Acad::ErrorStatus setLinetype(const ACHAR* name, bool doSubents = true);
  AcDb::Visibility visibility() const;
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true);

  // The box the entity covers, in the WCS; eInvalidExtents for one without geometry.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Appends the points where the two entities meet (with the extensions asked for).
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                  Adesk::GsMarker thisGsMarker = 0, Adesk::GsMarker otherGsMarker = 0) const;

 protected:
  AcDbEntity(const wchar_t* dxfType, const wchar_t* className) : AcDbObject(dxfType, className) {}
  AcDbEntity(ViewOf v, const wchar_t* className) : AcDbObject(v, className) {}
};

// Opens the object of an id. kForWrite is refused while another open exists (eWasOpenForWrite,
// eWasOpenForRead), an erased object unless openErased (eWasErased); kForNotify always opens an
// existing object. The caller closes the object.
Acad::ErrorStatus acdbOpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
// The typed form: eNotThatKindOfClass (and nothing left open) when the object is of another class.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  object = nullptr;
  AcDbObject* any = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(any, id, mode, openErased);
  if (es != Acad::eOk) return es;
  object = dynamic_cast<T*>(any);
  if (object) return Acad::eOk;
  any->close();
  return Acad::eNotThatKindOfClass;
}

// Entity names and ids of the working drawing.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id);
