// What the object interface does is what LISP sees, what undo takes back and what a saved
// drawing holds: the same database under both.
#include <gtest/gtest.h>

#include "acutads.h"
#include "api/drawing_files.h"
#include "ezdxf_check.h"
#include "object_test_support.h"
#include "test_support.h"

namespace zyn {
namespace {

using test::ezdxfFinds;

AcDbObjectId addLayer(AcDbLayerTableRecord* record) {
  AcDbLayerTable* table = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return {};
  AcDbObjectId id;
  Acad::ErrorStatus es = table->add(id, record);
  table->close();
  if (es != Acad::eOk) return {};
  record->close();
  return id;
}

TEST(DrawingVisibility, ALineAppendedIsSelectedListedUndoneAndSaved) {
  test::ModuleHost h(test::quietOptions(), false);
  ASSERT_NE(h.eval1("(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
                    "(2 . \"WALL\") (70 . 0) (62 . 3) (6 . \"Continuous\")))"),
            "nil");
  auto* line = new AcDbLine({1, 2, 0}, {11, 2, 0});
  ASSERT_EQ(line->setLayer(L"WALL"), Acad::eOk);
  ASSERT_EQ(line->setColorIndex(5), Acad::eOk);
  EXPECT_EQ(line->setLayer(L"NO_SUCH_LAYER"), Acad::eKeyNotFound) << "a transient entity names layers of the drawing";
  AcDbObjectId id = test::appendToModelSpace(line, false);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(line->objectId(), id) << "the appended object is the drawing's, open for write";
  EXPECT_TRUE(line->isWriteEnabled());
  line->close();

  EXPECT_EQ(h.eval1("(sslength (ssget \"X\"))"), "1");
  EXPECT_EQ(h.eval1("(sslength (ssget \"X\" '((8 . \"WALL\") (0 . \"LINE\"))))"), "1");
  EXPECT_EQ(h.eval1("(sslength (ssget \"C\" '(5 1) '(6 3)))"), "1") << "the spatial index knows the line";
  EXPECT_EQ(h.eval1("(cdr (assoc 8 (entget (ssname (ssget \"X\") 0))))"), "\"WALL\"");
  EXPECT_EQ(h.eval1("(cdr (assoc 62 (entget (entlast))))"), "5");
  EXPECT_EQ(h.eval1("(cdr (assoc 10 (entget (entlast))))"), "(1.0 2.0 0.0)");
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(11.0 2.0 0.0)");

  // A change made through an open for write is at once what entget gives.
  AcDbLine* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(open->setEndPoint({21, 2, 0}), Acad::eOk);
  open->close();
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (entlast))))"), "(21.0 2.0 0.0)");

  test::TempDir dir;
  std::string path = (dir / "line.dxf").string();
  std::string error;
  ASSERT_TRUE(saveDxf(h.host(), path, &error)) << error;
  EXPECT_TRUE(ezdxfFinds(path, R"({"lines": [{"layer": "WALL", "color": 5, "start": [1, 2, 0], "end": [21, 2, 0]}],
                                  "layers": {"WALL": {"color": 3}}})", dir));

  // u takes back the step of changes made outside a command (the append and the change).
  h.eval1("(command \"u\")");
  EXPECT_EQ(h.eval1("(ssget \"X\")"), "nil");
  EXPECT_EQ(h.eval1("(entlast)"), "nil");
  AcDbObject* gone = nullptr;
  EXPECT_EQ(acdbOpenObject(gone, id, AcDb::kForRead), Acad::eWasErased);
}

TEST(DrawingVisibility, AnEntityNotGivenALayerOrColourTakesTheCurrentOnes) {
  test::ModuleHost h(test::quietOptions(), false);
  h.eval1("(command \"layer\" \"m\" \"ROOF\" \"\")");
  ASSERT_EQ(h.eval1("(getvar \"clayer\")"), "\"ROOF\"");
  h.eval1("(setvar \"cecolor\" \"3\")");
  ASSERT_FALSE(test::appendToModelSpace(new AcDbLine({0, 0, 0}, {1, 0, 0})).isNull());
  EXPECT_EQ(h.eval1("(cdr (assoc 8 (entget (entlast))))"), "\"ROOF\"");
  EXPECT_EQ(h.eval1("(cdr (assoc 62 (entget (entlast))))"), "3");
  // What was given is kept.
  auto* given = new AcDbLine({0, 0, 0}, {1, 0, 0});
  given->setLayer(L"0");
  given->setColorIndex(256);
  ASSERT_FALSE(test::appendToModelSpace(given).isNull());
  EXPECT_EQ(h.eval1("(cdr (assoc 8 (entget (entlast))))"), "\"0\"");
  EXPECT_EQ(h.eval1("(assoc 62 (entget (entlast)))"), "nil") << "BYLAYER is no colour group";
}

TEST(DrawingVisibility, ALayerAddedWithFlagsReadsBackInTblsearchAndEzdxf) {
  test::ModuleHost h(test::quietOptions(), false);
  auto* record = new AcDbLayerTableRecord;
  ASSERT_EQ(record->setName(L"墙线"), Acad::eOk);
  AcCmColor red;
  ASSERT_EQ(red.setColorIndex(1), Acad::eOk);
  record->setColor(red);
  ASSERT_EQ(record->setIsFrozen(true), Acad::eOk);
  record->setIsLocked(true);
  record->setIsOff(true);
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getLinetypeTable(linetypes), Acad::eOk);
  AcDbObjectId continuous;
  ASSERT_EQ(linetypes->getAt(L"CONTINUOUS", continuous), Acad::eOk) << "names are found in any case";
  linetypes->close();
  ASSERT_EQ(record->setLinetypeObjectId(continuous), Acad::eOk);
  AcDbObjectId id = addLayer(record);
  ASSERT_FALSE(id.isNull());

  // Frozen is flag 1 and locked flag 4; a layer that is off keeps its colour negative.
  EXPECT_EQ(h.eval1("(tblsearch \"layer\" \"墙线\")"),
            "((0 . \"LAYER\") (2 . \"墙线\") (70 . 5) (62 . -1) (6 . \"Continuous\"))");

  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(table->has(L"墙线"));
  EXPECT_TRUE(table->has(id));
  auto* twin = new AcDbLayerTableRecord;
  twin->setName(L"墙线");
  EXPECT_EQ(table->add(twin), Acad::eNotOpenForWrite) << "a table open for read takes nothing";
  ASSERT_EQ(table->upgradeOpen(), Acad::eOk);
  EXPECT_EQ(table->add(twin), Acad::eDuplicateRecordName);
  auto* textStyle = new AcDbTextStyleTableRecord;
  textStyle->setName(L"X");
  EXPECT_EQ(table->add(textStyle), Acad::eWrongObjectType);
  delete textStyle;
  delete twin;
  AcDbLayerTableRecord* added = nullptr;
  ASSERT_EQ(table->getAt(L"墙线", added, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(added->isFrozen());
  EXPECT_TRUE(added->isLocked());
  EXPECT_TRUE(added->isOff());
  EXPECT_EQ(added->color().colorIndex(), 1);
  added->close();
  int seen = 0;
  AcDbLayerTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Acad::eOk);
  for (; !it->done(); it->step()) {
    const ACHAR* name = nullptr;
    AcDbLayerTableRecord* r = nullptr;
    ASSERT_EQ(it->getRecord(r, AcDb::kForRead), Acad::eOk);
    r->getName(name);
    if (std::wstring(name) == L"墙线" || std::wstring(name) == L"0") ++seen;
    r->close();
  }
  delete it;
  table->close();
  EXPECT_EQ(seen, 2) << "the walk meets layer 0 and the new layer";

  test::TempDir dir;
  std::string path = (dir / "layer.dxf").string();
  std::string error;
  ASSERT_TRUE(saveDxf(h.host(), path, &error)) << error;
  EXPECT_TRUE(ezdxfFinds(path, R"({"layers": {"墙线": {"color": -1, "frozen": true, "locked": true, "off": true,
                                                      "linetype": "Continuous"}}})", dir));
}

TEST(DrawingVisibility, ATextStyleAddedReadsBackInTblsearchAndEzdxf) {
  test::ModuleHost h(test::quietOptions(), false);
  auto* style = new AcDbTextStyleTableRecord;
  style->setName(L"HZ");
  style->setFileName(L"txt.shx");
  style->setBigFontFileName(L"hztxt.shx");
  ASSERT_EQ(style->setXScale(0.8), Acad::eOk);
  ASSERT_EQ(style->setTextSize(3.5), Acad::eOk);
  EXPECT_EQ(style->setXScale(0), Acad::eInvalidInput) << "a width factor must be above 0";
  // Both names read through the const-pointer forms stay valid together while the record is open.
  const ACHAR* font = nullptr;
  const ACHAR* bigFont = nullptr;
  ASSERT_EQ(style->fileName(font), Acad::eOk);
  ASSERT_EQ(style->bigFontFileName(bigFont), Acad::eOk);
  EXPECT_STREQ(font, L"txt.shx");
  EXPECT_STREQ(bigFont, L"hztxt.shx");
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(table->add(style), Acad::eOk);
  style->close();
  table->close();
  EXPECT_EQ(h.eval1("(cdr (assoc 4 (tblsearch \"style\" \"HZ\")))"), "\"hztxt.shx\"");
  EXPECT_EQ(h.eval1("(cdr (assoc 41 (tblsearch \"style\" \"HZ\")))"), "0.8");
  EXPECT_EQ(h.eval1("(cdr (assoc 40 (tblsearch \"style\" \"HZ\")))"), "3.5");

  test::TempDir dir;
  std::string path = (dir / "style.dxf").string();
  std::string error;
  ASSERT_TRUE(saveDxf(h.host(), path, &error)) << error;
  EXPECT_TRUE(ezdxfFinds(path, R"({"styles": {"HZ": {"font": "txt.shx", "bigfont": "hztxt.shx", "width": 0.8,
                                                     "height": 3.5}}})", dir));
}

TEST(DrawingVisibility, ExtendedDataRoundTripsWithoutLeaks) {
  test::ModuleHost h(test::quietOptions(), false);
  ASSERT_EQ(h.eval1("(regapp \"ZYN_T\")"), "\"ZYN_T\"");
  AcDbObjectId id = test::appendToModelSpace(new AcDbPoint({0, 0, 0}));
  AcutAllocCounts before = acutLiveAllocations();
  {
    resbuf* chain = acutNewRb(AcDb::kDxfRegAppName);
    chain->resval.rstring = acutNewString(L"ZYN_T");
    chain->rbnext = acutNewRb(AcDb::kDxfXdAsciiString);
    chain->rbnext->resval.rstring = acutNewString(L"门");
    chain->rbnext->rbnext = acutNewRb(AcDb::kDxfXdInteger16);
    chain->rbnext->rbnext->resval.rint = 7;
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(o->setXData(chain), Acad::eNotOpenForWrite);
    ASSERT_EQ(o->upgradeOpen(), Acad::eOk);
    ASSERT_EQ(o->setXData(chain), Acad::eOk);
    acutRelRb(chain);  // the chain stays the caller's

    resbuf* unregistered = acutNewRb(AcDb::kDxfRegAppName);
    unregistered->resval.rstring = acutNewString(L"NOT_REGISTERED");
    EXPECT_EQ(o->setXData(unregistered), Acad::eRegappIdNotFound);
    acutRelRb(unregistered);

    resbuf* got = o->xData(L"zyn_t");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->restype, 1001);
    EXPECT_STREQ(got->resval.rstring, L"ZYN_T");
    ASSERT_NE(got->rbnext, nullptr);
    EXPECT_STREQ(got->rbnext->resval.rstring, L"门");
    ASSERT_NE(got->rbnext->rbnext, nullptr);
    EXPECT_EQ(got->rbnext->rbnext->resval.rint, 7);
    EXPECT_EQ(got->rbnext->rbnext->rbnext, nullptr);
    acutRelRb(got);
    EXPECT_EQ(o->xData(L"OTHER"), nullptr);
    ACHAR* layer = static_cast<AcDbEntity*>(o)->layer();
    EXPECT_STREQ(layer, L"0");
    acdbFree(layer);
    o->close();
  }
  AcutAllocCounts after = acutLiveAllocations();
  EXPECT_EQ(after.nodes, before.nodes);
  EXPECT_EQ(after.strings, before.strings);
  EXPECT_EQ(h.eval1("(cdr (assoc -3 (entget (entlast) '(\"ZYN_T\"))))"), "((\"ZYN_T\" (1000 . \"门\") (1070 . 7)))");
}

}  // namespace
}  // namespace zyn
