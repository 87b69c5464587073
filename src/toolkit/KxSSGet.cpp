// KxSSGet: the entities of model space that pass a layer filter, a type filter and a test
// against a window or a segment, in one walk; and KxGetStringList, which splits the filters.
#include "toolkit/KxSSGet_walk.h"

#include <cmath>
#include <cwctype>

#include "KxSSGet.h"
#include "acestext.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "toolkit/toolkit_assert.h"

namespace {

constexpr const wchar_t* kSourceFile = L"KxSSGet";
constexpr double kTolerance = 1e-6;

CString trimmed(const CString& text) {
  int first = 0, last = text.GetLength();
  while (first < last && std::iswspace(text[first])) ++first;
  while (last > first && std::iswspace(text[last - 1])) --last;
  return text.Mid(first, last - first);
}

// The filter's names in upper case; off (false) for a null filter.
bool filterNames(const wchar_t* filter, CStringList& names) {
  if (filter == nullptr) return false;
  CString upper(filter);
  upper.MakeUpper();
  KxGetStringList(upper, names);
  return true;
}

bool between(double value, double a, double b) {
  return std::fabs(std::fabs(a - value) + std::fabs(value - b) - std::fabs(a - b)) < kTolerance;
}

bool intervalsOverlap(double a0, double a1, double b0, double b1) {
  if (b0 > a1 || a0 > b1) return false;
  return between(a0, b0, b1) || between(a1, b0, b1) || between(b0, a0, a1) || between(b1, a0, a1);
}

bool boxesOverlap(const AcDbExtents& window, const AcDbExtents& box) {
  const AcGePoint3d a0 = window.minPoint(), a1 = window.maxPoint(), b0 = box.minPoint(), b1 = box.maxPoint();
  return intervalsOverlap(a0.x, a1.x, b0.x, b1.x) && intervalsOverlap(a0.y, a1.y, b0.y, b1.y);
}

bool atLeast(double value, double limit) { return value > limit || std::fabs(value - limit) < kTolerance; }

bool boxInside(const AcDbExtents& box, const AcDbExtents& window) {
  const AcGePoint3d b0 = box.minPoint(), b1 = box.maxPoint(), a0 = window.minPoint(), a1 = window.maxPoint();
  return atLeast(b0.x, a0.x) && atLeast(a1.x, b1.x) && atLeast(b0.y, a0.y) && atLeast(a1.y, b1.y);
}

bool segmentMeets(const AcGePoint3d& from, const AcGePoint3d& to, const AcDbEntity* entity) {
  AcDbLine segment(from, to);
  AcGePoint3dArray points;
  segment.intersectWith(entity, AcDb::kOnBothOperands, points, 0, 0);
  return points.length() > 0;
}

bool crossesEdges(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcDbEntity* entity) {
  const AcGePoint3d c1(p2.x, p1.y, 0), c2(p1.x, p2.y, 0);
  return segmentMeets(p1, c1, entity) || segmentMeets(c1, p2, entity) || segmentMeets(p2, c2, entity) ||
         segmentMeets(c2, p1, entity);
}

// Whether the entity's geometry passes the flag's test; entities without extents cover
// nothing and pass no geometric test.
bool passesGeometry(wchar_t mode, const AcDbEntity* entity, const AcDbExtents& window, const AcGePoint3d& p1,
                    const AcGePoint3d& p2) {
  AcDbExtents box;
  if (entity->getGeomExtents(box) != Acad::eOk) return false;
  if (!boxesOverlap(window, box)) return false;
  if (mode == L'W') return boxInside(box, window);
  if (mode == L'L') return segmentMeets(p1, p2, entity);
  return boxInside(box, window) || crossesEdges(p1, p2, entity);
}

bool layerPasses(const AcDbEntity* entity, const CStringList& names) {
  ACHAR* layer = entity->layer();
  CString upper(layer);
  if (layer != nullptr) acdbFree(layer);
  upper.MakeUpper();
  return names.Find(upper) != nullptr;
}

}  // namespace

bool KxGetStringList(const wchar_t* src, CStringList& list) {
  if (src == nullptr || *src == L'\0') return false;
  const CString text(src);
  int pos = 0;
  for (int comma = text.Find(L',', pos); comma >= 0; comma = text.Find(L',', pos)) {
    list.AddTail(trimmed(text.Mid(pos, comma - pos)));
    pos = comma + 1;
  }
  list.AddTail(trimmed(text.Mid(pos)));
  return true;
}

bool KxSSGet(const wchar_t* pszFlag, AcGePoint3d& pt1, AcGePoint3d& pt2, const wchar_t* strLayerFilter,
             const wchar_t* strTypeFilter, AcDbObjectIdArray& ids) {
  ids.setLogicalLength(0);
  if (!KX_CHECK(pszFlag, kSourceFile)) return false;
  pt1.z = 0;
  pt2.z = 0;
  AcDbBlockTable* blocks = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbBlockTableRecord* space = nullptr;
  const Acad::ErrorStatus opened = blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
  blocks->close();
  if (opened != Acad::eOk) return false;
  AcDbBlockTableRecordIterator* iter = nullptr;
  if (space->newIterator(iter, true, true) != Acad::eOk) {
    space->close();
    return false;
  }
  CStringList layers, types;
  const bool byLayer = filterNames(strLayerFilter, layers);
  const bool byType = filterNames(strTypeFilter, types);
  const wchar_t mode = pszFlag[0];
  AcDbExtents window;
  window.addPoint(pt1);
  window.addPoint(pt2);
  for (iter->start(true, true); !iter->done(); iter->step(true, true)) {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = iter->getEntity(entity, AcDb::kForRead, false);
    if (es != Acad::eOk) {
      _KxDAlert(L"\n发现块表记录中的某实体正以不可共享的方式打开(%s),KxSSGet将忽略该实体", acadErrorStatusText(es));
      continue;
    }
    const bool selected = (!byLayer || layerPasses(entity, layers)) &&
                          (!byType || types.Find(entity->isA()->dxfName()) != nullptr) &&
                          (mode == L'A' || passesGeometry(mode, entity, window, pt1, pt2));
    if (selected) ids.append(entity->objectId());
    entity->close();
  }
  delete iter;
  space->close();
  return true;
}
