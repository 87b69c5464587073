// CKxAdsName and CKxEntity: entity names as values, and the entity operations through the host
// database.
#include <cwctype>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "acestext.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "dbmain.h"
#include "toolkit/toolkit_assert.h"

namespace {

constexpr const wchar_t* kSourceFile = L"KxAdsClass";

bool equalIgnoringCase(const wchar_t* a, const wchar_t* b) {
  for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
    if (std::towupper(*a) != std::towupper(*b)) return false;
  return *a == *b;
}

}  // namespace

// --- CKxAdsName -------------------------------------------------------------------------------

CKxAdsName::CKxAdsName() { ads_name_clear(m_name); }
CKxAdsName::CKxAdsName(const ads_name name) { ads_name_set(name, m_name); }
CKxAdsName::CKxAdsName(const CKxAdsName& other) { ads_name_set(other.m_name, m_name); }
void CKxAdsName::operator=(const ads_name name) { ads_name_set(name, m_name); }
void CKxAdsName::operator=(const CKxAdsName& other) { ads_name_set(other.m_name, m_name); }
int CKxAdsName::operator==(const ads_name name) const { return ads_name_equal(m_name, name) ? 1 : 0; }
int CKxAdsName::operator==(const CKxAdsName& other) const { return *this == other.m_name; }
int CKxAdsName::operator!=(const ads_name name) const { return 1 - (*this == name); }
int CKxAdsName::operator!=(CKxAdsName other) const { return 1 - (*this == other); }
int CKxAdsName::operator!() const { return ads_name_nil(m_name) ? 1 : 0; }

// --- CKxEntity --------------------------------------------------------------------------------

CKxEntity::CKxEntity() = default;
CKxEntity::CKxEntity(const ads_name name) : CKxAdsName(name) {}
CKxEntity::CKxEntity(const CKxEntity& other) : CKxAdsName(other) {}

CKxEntity::CKxEntity(const AcDbObjectId& objId) {
  // Written without spaces: the expression's text is what the report shows.
  if (!KX_CHECK(objId!=AcDbObjectId::kNull, kSourceFile)) return;
  ads_name name = {0, 0};
  const Acad::ErrorStatus es = acdbGetAdsName(name, objId);
  if (!KX_CHECK(es==Acad::eOk, kSourceFile)) return;
  ads_name_set(name, m_name);
}

void CKxEntity::operator=(const ads_name name) { CKxAdsName::operator=(name); }
void CKxEntity::operator=(const CKxEntity& other) { CKxAdsName::operator=(other); }

CKxEntity::operator long*() { return reinterpret_cast<long*>(m_name); }
CKxEntity::operator int*() { return reinterpret_cast<int*>(m_name); }
CKxEntity::operator void*() { return m_name; }
CKxEntity::operator long long*() { return reinterpret_cast<long long*>(m_name); }
int CKxEntity::operator!() const { return CKxAdsName::operator!(); }

AcDbObjectId CKxEntity::GetObjectId() {
  AcDbObjectId id;
  const Acad::ErrorStatus es = acdbGetObjectId(id, m_name);
  if (!KX_CHECK(es==Acad::eOk, kSourceFile)) return AcDbObjectId::kNull;
  return id;
}

AcDbEntity* CKxEntity::OpenAcDbEntity(AcDb::OpenMode mode) const {
  AcDbObjectId id;
  Acad::ErrorStatus es = acdbGetObjectId(id, m_name);
  if (es != Acad::eOk) {
    acutPrintf(L"Either acdbGetObjectId or ads_entsel failed: Entity name <%lx,%lx>, error %s.\n",
               static_cast<unsigned long>(m_name[0]), static_cast<unsigned long>(m_name[1]),
               acadErrorStatusText(es));
    return nullptr;
  }
  AcDbEntity* entity = nullptr;
  es = acdbOpenObject(entity, id, mode, false);
  if (es != Acad::eOk) {
    acutPrintf(L"acdbOpenObject failed with error %s.\n", acadErrorStatusText(es));
    return nullptr;
  }
  return entity;
}

bool CKxEntity::IsA(const wchar_t* dxfName) const {
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForRead);
  if (entity == nullptr) return false;
  const wchar_t* own = entity->isA()->dxfName();
  const bool same = dxfName != nullptr && own != nullptr && equalIgnoringCase(own, dxfName);
  entity->close();
  return same;
}

bool CKxEntity::GetResbuf(CKxResbuf& rb) {
  rb = acdbEntGet(m_name);
  return static_cast<resbuf*>(rb) != nullptr;
}

bool CKxEntity::LastEnt() { return acdbEntLast(m_name) == RTNORM; }

bool CKxEntity::GetNextEnt(CKxEntity& next) { return acdbEntNext(m_name, next.m_name) == RTNORM; }

bool CKxEntity::Delete() {
  if (!*this) return true;
  AcDbObjectId id = GetObjectId();
  KxEraseAObject(id);
  ads_name_clear(m_name);
  return true;
}

bool CKxEntity::GetGeomExtend(AcGePoint3d& ptMin, AcGePoint3d& ptMax) const {
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForRead);
  if (entity == nullptr) return false;
  AcDbExtents extents;
  if (entity->getGeomExtents(extents) != Acad::eOk) {
    _KxDAlert(L"无法取回此实体的geom externtion!");
    entity->close();
    return false;
  }
  entity->close();
  ptMin = extents.minPoint();
  ptMax = extents.maxPoint();
  return true;
}
