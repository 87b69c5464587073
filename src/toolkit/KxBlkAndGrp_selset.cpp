// The selection set's front-ends of the block and group functions.
#include "KxAdsClass.h"
#include "acutads.h"
#include "arxBaseTools.h"

bool CKxSelSet::MakeBlock(const wchar_t* name, const AcGePoint3d& origin, bool bInsert, bool bErase) const {
  if (ads_name_nil(m_name)) return false;
  return KxMakeABlock(name, origin, m_name, bInsert, bErase);
}

bool CKxSelSet::MakeAnonymousBlk(const AcGePoint3d& origin) const {
  if (ads_name_nil(m_name)) return false;
  return KxMakeABlock(L"*U", origin, m_name, true, true);
}

// A null set makes an empty group: KxCreateGroup takes it as a set with no members.
bool CKxSelSet::MakeGroup(const wchar_t* name) const { return KxCreateGroup(name, m_name); }

bool CKxSelSet::MakeAnonymousGrp() const { return KxCreateGroup(L"*U", m_name); }
