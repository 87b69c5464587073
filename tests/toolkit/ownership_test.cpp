// Every toolkit call gives back what it takes from the host's allocator: the live nodes and
// strings are the same after a round of all of them as before (ASan sees the releases too).
#include <gtest/gtest.h>

#include <memory>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "arxBaseTools.h"
#include "dbents.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

// One call of each toolkit function that touches the host, on a drawing it adds to.
void everyCall() {
  AcDbObjectId layerId, styleId, id;
  KxCreateLayer(L"OWN", layerId);
  KxCreateLayer(L"OWN-LONG", layerId, 3, L"NOSUCH", false, true, false, false);
  KxCreateLayer(L"A,B", layerId);
  KxCreateTextStyle(L"OWN", L"txt.shx", L"", styleId);
  KxGetLayerId(L"OWN", nullptr, id);
  KxGetLinetypeId(L"CONTINUOUS", nullptr, id);
  KxGetTextStyleId(L"OWN", nullptr, id);
  KxLayIsExist(L"OWN");
  KxLineTypeIsExist(L"DASHED");
  KxDimStyleIsExist(L"Standard");
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 3, 0));
  line->setLayer(L"OWN");
  AcDbObjectId lineId;
  KxPostToDb(line, lineId);
  auto* open = new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(4, 4, 0));
  KxAddToDb(open);
  open->close();
  AcGePoint3d at(1, 1, 0);
  KxMakePoint(at, 2);

  CKxEntity entity(lineId);
  entity.IsA(L"line");
  CKxResbuf data;
  entity.GetResbuf(data);
  wchar_t layer[64] = L"";
  data.GetDxfData(8, layer);
  ads_name name = {0, 0};
  data.GetDxfData(-1, name);
  AcGePoint3d lo, hi;
  entity.GetGeomExtend(lo, hi);
  CKxEntity next;
  entity.GetNextEnt(next);
  CKxEntity last;
  last.LastEnt();
  AcDbEntity* read = entity.OpenAcDbEntity(AcDb::kForRead);
  if (read != nullptr) read->close();
  CKxResbuf copy(data);
  CKxResbuf built(RTDXF0, L"LINE", 8, layer, 0);
  CKxResbuf adopted(acdbEntGet(entity));
  adopted.RelRb();
  CKxResbufBase* node = new CKxResbufBase(L"node");
  delete node;
  CKxResbufBase onStack(L"stack");
  onStack.FreeString();
  int osmode = 0;
  KxGetVar(L"osmode", osmode);
  CString clayer;
  KxGetVar(L"clayer", clayer);
  wchar_t buffer[64];
  KxGetVar(L"clayer", buffer);
  KxGetAngUcs2Wcs(0.0);
  AcDbLine* first = nullptr;
  AcDbLine* second = nullptr;
  const AcDbLine whole(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  if (KxPtDivLine(AcGePoint3d(1, 0, 0), &whole, first, second) == Acad::eOk) {
    delete first;
    delete second;
  }
  KxPostCommand(L"(princ) ");
  next.Delete();
  AcDbObjectId pointId = CKxEntity(last).GetObjectId();
  KxEraseAObject(pointId);
}

class OwnershipTest : public ToolkitTest {};

TEST_F(OwnershipTest, EveryToolkitCallGivesBackWhatItTakes) {
  everyCall();  // the host's own first-call allocations are not the toolkit's
  EXPECT_TRUE(leavesNothingLive(everyCall));
}

}  // namespace
}  // namespace zyn::test
