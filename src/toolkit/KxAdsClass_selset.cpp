// CKxSelSet: a handle on a host selection set, its members and their extents, the sets of
// entities made between two moments, and the property commands on its members.
#include <algorithm>
#include <vector>

#include "KxAdsClass.h"
#include "acedcmd.h"
#include "acedss.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "dbents.h"
#include "toolkit/toolkit_assert.h"

namespace {

constexpr const wchar_t* kSourceFile = L"KxAdsClass";

// Every CKxSelSet alive in the process, so that freeing a set can null the other handles on it.
// Never destroyed: sets that are static objects of other modules leave it as they go at exit.
std::vector<CKxSelSet*>& liveSets() {
  static auto* sets = new std::vector<CKxSelSet*>;
  return *sets;
}

// The name words of an entity handle, which keeps them first.
ads_namep nameOf(const CKxEntity& entity) {
  return reinterpret_cast<ads_namep>(static_cast<long*>(const_cast<CKxEntity&>(entity)));
}

void forget(CKxSelSet* set) {
  std::vector<CKxSelSet*>& sets = liveSets();
  auto it = std::find(sets.rbegin(), sets.rend(), set);
  if (it != sets.rend()) sets.erase(std::next(it).base());
}

// Parts of a complex entity that the entity walk visits after it.
bool isSubEntity(const ads_name name) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, name) != Acad::eOk) return false;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
  const std::wstring type = entity->isA()->dxfName();
  entity->close();
  return type == L"VERTEX" || type == L"ATTRIB" || type == L"SEQEND";
}

}  // namespace

CKxSelSet::CKxSelSet(bool autoFree) : bAutoFree(autoFree) { liveSets().push_back(this); }

CKxSelSet::CKxSelSet(const ads_name ss, bool autoFree) : CKxAdsName(ss), bAutoFree(autoFree) {
  liveSets().push_back(this);
}

CKxSelSet::CKxSelSet(const CKxSelSet& other, bool autoFree) : CKxAdsName(other), bAutoFree(autoFree) {
  liveSets().push_back(this);
}

CKxSelSet::~CKxSelSet() {
  if (bAutoFree) Free();
  releaseMarker();
  forget(this);
}

CKxSelSet& CKxSelSet::operator=(const ads_name ss) {
  ads_name_set(ss, m_name);
  return *this;
}

CKxSelSet& CKxSelSet::operator=(const CKxSelSet& other) {
  if (this != &other) ads_name_set(other.m_name, m_name);
  return *this;
}

CKxSelSet::operator long*() { return reinterpret_cast<long*>(m_name); }

long CKxSelSet::Length() const {
  if (ads_name_nil(m_name)) return 0;
  int32_t length = 0;
  if (acedSSLength(m_name, &length) != RTNORM) return 0;
  return length;
}

CKxEntity CKxSelSet::operator[](long index) const {
  CKxEntity entity;
  if (!KX_CHECK((index>=0)&&(index<Length()), kSourceFile)) return entity;
  ads_name name = {0, 0};
  const int rc = acedSSName(m_name, static_cast<int32_t>(index), name);
  if (!KX_CHECK(rc==RTNORM, kSourceFile)) return entity;
  entity = name;
  return entity;
}

CKxEntity CKxSelSet::operator[](int index) const { return (*this)[static_cast<long>(index)]; }

bool CKxSelSet::GetGeomExtend(AcGePoint3d& ptMin, AcGePoint3d& ptMax) const {
  const long n = Length();
  bool any = false;
  AcGePoint3d lo, hi;
  for (long i = 0; i < n; ++i) {
    AcGePoint3d a, b;
    if (!(*this)[i].GetGeomExtend(a, b)) continue;  // no extents: it covers nothing
    if (!any) {
      lo = a, hi = b, any = true;
      continue;
    }
    lo = AcGePoint3d(std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z));
    hi = AcGePoint3d(std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z));
  }
  if (!any) return false;
  ptMin = lo;
  ptMax = hi;
  return true;
}

int CKxSelSet::operator+=(const CKxEntity& ent) {
  if (!KX_CHECK(!!ent, kSourceFile)) return RTERROR;
  const ads_namep name = nameOf(ent);
  const int status = ads_name_nil(m_name) ? acedSSAdd(name, nullptr, m_name) : acedSSAdd(name, m_name, m_name);
  if (status != RTNORM) _KxDAlert(L"can not add entity to selset!");
  return status;
}

int CKxSelSet::operator-=(const CKxEntity& ent) {
  if (!KX_CHECK(!!ent, kSourceFile)) return RTERROR;
  return acedSSDel(nameOf(ent), m_name);
}

void CKxSelSet::Free() {
  if (ads_name_nil(m_name)) return;
  acedSSFree(m_name);
  // The name is dead now: no other handle may free it again or see it given to another set.
  ads_name freed;
  ads_name_set(m_name, freed);
  for (CKxSelSet* set : liveSets())
    if (ads_name_equal(set->m_name, freed)) ads_name_clear(set->m_name);
}

bool CKxSelSet::IncludeBegin() {
  releaseMarker();  // a mark placed before and not taken goes: only the newest one counts
  auto* point = new AcDbPoint(AcGePoint3d(0, 0, 0));
  point->setVisibility(AcDb::kInvisible, true);
  AcDbObjectId id;
  if (KxPostToDb(point, id) != Acad::eOk) {
    // A point that never reached the drawing is still ours; one that did, open, is taken out.
    if (point->isTransient()) {
      delete point;
    } else {
      point->erase();
      point->close();
    }
    return false;
  }
  m_marker = CKxEntity(id);
  return !m_marker == 0;
}

bool CKxSelSet::IncludeEnd() {
  if (!m_marker) return false;
  Free();
  CKxEntity current(m_marker);
  CKxEntity next;
  while (current.GetNextEnt(next)) {
    if (!isSubEntity(nameOf(next))) *this += next;
    current = next;
  }
  releaseMarker();
  return true;
}

// Erases the mark unless something else did (an ERASE of everything between the two calls).
void CKxSelSet::releaseMarker() {
  if (!m_marker) return;
  AcDbObjectId id;
  if (acdbGetObjectId(id, nameOf(m_marker)) == Acad::eOk && !id.isErased()) {
    m_marker.Delete();
    return;
  }
  m_marker = CKxEntity();
}

void CKxSelSet::ArxDelete() {
  const long n = Length();
  for (long i = 0; i < n; ++i) (*this)[i].Delete();
}

namespace {

// The first call of a property command: the set's members, then the end of the selection.
void selectForChange(const ads_name set) { acedCommandS(RTSTR, L"CHPROP", RTPICKS, set, RTSTR, L"", RTNONE); }

}  // namespace

void CKxSelSet::Erase() { acedCommandS(RTSTR, L".ERASE", RTPICKS, m_name, RTSTR, L"", RTNONE); }

void CKxSelSet::Color(short color) {
  selectForChange(m_name);
  acedCommandS(RTSTR, L"Color", RTSHORT, static_cast<int>(color), RTSTR, L"", RTNONE);
}

void CKxSelSet::Layer(const wchar_t* name) {
  if (!KxLayIsExist(name)) return;
  selectForChange(m_name);
  acedCommandS(RTSTR, L"Layer", RTSTR, name, RTSTR, L"", RTNONE);
}

void CKxSelSet::Ltype(const wchar_t* name) {
  selectForChange(m_name);
  acedCommandS(RTSTR, L"LType", RTSTR, name, RTSTR, L"", RTNONE);
}

void CKxSelSet::LtScale(float scale) {
  selectForChange(m_name);
  acedCommandS(RTSTR, L"ltScale", RTREAL, static_cast<double>(scale), RTSTR, L"", RTNONE);
}

void CKxSelSet::Lweight(double weight) {
  selectForChange(m_name);
  acedCommandS(RTSTR, L"LWeight", RTREAL, weight, RTSTR, L"", RTNONE);
}
