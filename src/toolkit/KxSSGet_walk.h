// The walk of model space behind CKxSelSet::SSGet.
#pragma once

#include "dbidar.h"
#include "gepnt3d.h"

// The ids, in model-space order, of the entities that pass the layer and type filters (null:
// off) and the test of the flag against pt1-pt2 (whose z become 0); false only when model
// space cannot be opened.
bool KxSSGet(const wchar_t* pszFlag, AcGePoint3d& pt1, AcGePoint3d& pt2, const wchar_t* strLayerFilter,
             const wchar_t* strTypeFilter, AcDbObjectIdArray& ids);
