// CKxSelSet::SSGet: the set made of what the model-space walk selects.
#include "KxAdsClass.h"
#include "acdbads.h"
#include "dbmain.h"
#include "toolkit/KxSSGet_walk.h"
#include "toolkit/toolkit_assert.h"
#include "windows.h"

bool CKxSelSet::SSGet(const wchar_t* pszFlag, AcGePoint3d pt1, AcGePoint3d pt2, const wchar_t* strLayerFilter,
                      const wchar_t* strTypeFilter) {
  Free();
  AcDbObjectIdArray ids;
  if (!KxSSGet(pszFlag, pt1, pt2, strLayerFilter, strTypeFilter, ids)) return false;
  for (int i = 0; i < ids.length(); ++i) {
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, ids[i]) != Acad::eOk) {
      KX_CHECK(FALSE, L"KxAdsClass");
      return false;
    }
    *this += CKxEntity(name);
  }
  return true;
}
