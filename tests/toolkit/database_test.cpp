// Posting entities to model space, the existence tests, new layers and text styles, and the id
// lookups; what they make is checked in the drawing, by the host's selection and undo, and by
// ezdxf in the saved file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "api/drawing_files.h"
#include "arxBaseTools.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

// Both tables and model space open for write again: nothing the toolkit opened is left open.
::testing::AssertionResult nothingLeftOpen() {
  AcDbBlockTable* blocks = nullptr;
  if (working()->getBlockTable(blocks, AcDb::kForWrite) != Acad::eOk)
    return ::testing::AssertionFailure() << "the block table is still open";
  blocks->close();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, working()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return ::testing::AssertionFailure() << "model space is still open";
  space->close();
  AcDbLayerTable* layers = nullptr;
  if (working()->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk)
    return ::testing::AssertionFailure() << "the layer table is still open";
  layers->close();
  AcDbLinetypeTable* linetypes = nullptr;
  if (working()->getLinetypeTable(linetypes, AcDb::kForWrite) != Acad::eOk)
    return ::testing::AssertionFailure() << "the linetype table is still open";
  linetypes->close();
  return ::testing::AssertionSuccess();
}

struct LayerState {
  std::wstring linetype;
  int color = -1;
  bool frozen = false, locked = false, off = false, vpDefault = false;
};

LayerState layerState(AcDbObjectId id) {
  LayerState state;
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return state;
  state.color = layer->color().colorIndex();
  state.frozen = layer->isFrozen();
  state.locked = layer->isLocked();
  state.off = layer->isOff();
  state.vpDefault = layer->VPDFLT();
  AcDbLinetypeTableRecord* linetype = nullptr;
  if (acdbOpenObject(linetype, layer->linetypeObjectId(), AcDb::kForRead) == Acad::eOk) {
    const ACHAR* name = nullptr;
    linetype->getName(name);
    state.linetype = name;
    linetype->close();
  }
  layer->close();
  return state;
}

class DatabaseTest : public ToolkitTest {
 protected:
  ::testing::AssertionResult ezdxfAgrees(const std::string& description) {
    if (std::string(ZYN_EZDXF_PYTHON).empty())
      return ::testing::AssertionFailure() << "no Python that imports ezdxf (install python3-ezdxf)";
    const std::string saved = (dir_ / "saved.dxf").string();
    std::string error;
    if (!saveDxf(host_->host(), saved, &error)) return ::testing::AssertionFailure() << error;
    const std::string expect = (dir_ / "expect.json").string();
    std::ofstream(expect) << description;
    const std::string command = std::string(ZYN_EZDXF_PYTHON) + " " + ZYN_SOURCE_DIR +
                                "/tests/host_objects/ezdxf_check.py " + saved + " " + expect;
    if (std::system(command.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ezdxf disagrees with " << description;
  }
  TempDir dir_;
};

TEST_F(DatabaseTest, APostedLineIsClosedSelectedAndUndone) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
  AcDbObjectId id;
  ASSERT_EQ(KxPostToDb(line, id), Acad::eOk);
  ASSERT_FALSE(id.isNull());
  AcDbEntity* again = nullptr;
  ASSERT_EQ(acdbOpenObject(again, id, AcDb::kForWrite), Acad::eOk);  // closed by the post
  EXPECT_EQ(again->ownerId(), working()->modelSpaceId());
  again->close();
  EXPECT_TRUE(nothingLeftOpen());
  EXPECT_EQ(eval("(sslength (ssget \"X\"))"), "1");
  EXPECT_EQ(eval("(cdr (assoc 0 (entget (ssname (ssget \"X\") 0))))"), "\"LINE\"");
  EXPECT_EQ(eval("(progn (command \"u\") (ssget \"X\"))"), "nil");  // the post is taken back
}

TEST_F(DatabaseTest, PostingGoesToModelSpaceWhileALayoutIsCurrent) {
  ASSERT_EQ(eval("(setvar \"tilemode\" 0)"), "0");
  AcDbObjectId id;
  ASSERT_EQ(KxPostToDb(new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2.0), id), Acad::eOk);
  AcDbEntity* circle = nullptr;
  ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(circle->ownerId(), working()->modelSpaceId());
  circle->close();
}

TEST_F(DatabaseTest, AddToDbLeavesTheEntityOpenForTheCaller) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId id;
  ASSERT_EQ(KxAddToDb(line, id), Acad::eOk);
  AcDbEntity* second = nullptr;
  EXPECT_EQ(acdbOpenObject(second, id, AcDb::kForWrite), Acad::eWasOpenForWrite);
  EXPECT_TRUE(line->isWriteEnabled());
  line->setColorIndex(3);
  EXPECT_EQ(line->close(), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(second, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(second->colorIndex(), 3);
  second->close();
  EXPECT_TRUE(nothingLeftOpen());
  auto* other = new AcDbPoint(AcGePoint3d(2, 2, 0));
  ASSERT_EQ(KxAddToDb(other), Acad::eOk);  // the form without an id
  EXPECT_EQ(other->close(), Acad::eOk);
}

TEST_F(DatabaseTest, AFailedPostClosesWhatItOpenedAndLeavesTheEntityToTheCaller) {
  EXPECT_EQ(KxPostToDb(nullptr), Acad::eNullEntityPointer);
  EXPECT_TRUE(nothingLeftOpen());
  // An entity already in the drawing cannot be appended again.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId id;
  ASSERT_EQ(KxAddToDb(line, id), Acad::eOk);
  AcDbObjectId again;
  EXPECT_EQ(KxPostToDb(line, again), Acad::eAlreadyInDb);
  EXPECT_TRUE(line->isWriteEnabled());  // not closed by the failed post: still the caller's
  EXPECT_EQ(line->close(), Acad::eOk);
  EXPECT_TRUE(nothingLeftOpen());
  // Model space open elsewhere: the post fails at the open and closes the block table.
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, working()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* transient = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  EXPECT_EQ(KxPostToDb(transient), Acad::eWasOpenForWrite);
  EXPECT_TRUE(transient->isTransient());
  delete transient;
  space->close();
  EXPECT_TRUE(nothingLeftOpen());
  EXPECT_EQ(eval("(sslength (ssget \"X\"))"), "1");
}

TEST_F(DatabaseTest, ExistenceTests) {
  EXPECT_TRUE(KxLayIsExist(L"0"));
  EXPECT_FALSE(KxLayIsExist(L"NOSUCHLAYER"));
  EXPECT_TRUE(KxLineTypeIsExist(L"CONTINUOUS"));
  EXPECT_FALSE(KxLineTypeIsExist(L"DASHED"));  // not loaded in a new drawing
  EXPECT_TRUE(KxDimStyleIsExist(L"Standard"));
  EXPECT_FALSE(KxDimStyleIsExist(L"NOSUCHSTYLE"));
  EXPECT_FALSE(KxLayIsExist(nullptr));
  EXPECT_TRUE(nothingLeftOpen());
}

TEST_F(DatabaseTest, ShortCreateLayer) {
  AcDbObjectId id;
  EXPECT_EQ(KxCreateLayer(L"A,B", id), Acad::eInvalidInput);  // a comma: refused, nothing opened
  EXPECT_TRUE(id.isNull());
  EXPECT_FALSE(KxLayIsExist(L"A,B"));
  ASSERT_EQ(KxCreateLayer(L"WALL", id), Acad::eOk);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(layerState(id).color, 7);  // the host's default for a new layer
  EXPECT_TRUE(KxLayIsExist(L"WALL"));
  AcDbObjectId second;
  ASSERT_EQ(KxCreateLayer(L"WALL", second), Acad::eOk);
  EXPECT_EQ(second, id);  // the existing layer
  EXPECT_TRUE(nothingLeftOpen());
}

TEST_F(DatabaseTest, LongCreateLayerSetsEveryProperty) {
  AcDbObjectId id;
  ASSERT_EQ(KxCreateLayer(L"HIDDEN-PARTS", id, 3, L"CONTINUOUS", true, true, false, true), Acad::eOk);
  ASSERT_FALSE(id.isNull());
  const LayerState state = layerState(id);
  EXPECT_EQ(state.color, 3);
  EXPECT_TRUE(state.frozen);
  EXPECT_TRUE(state.locked);
  EXPECT_FALSE(state.off);
  EXPECT_TRUE(state.vpDefault);
  EXPECT_EQ(state.linetype, L"Continuous");
  // An existing layer is not changed by the long form either.
  AcDbObjectId again;
  EXPECT_EQ(KxCreateLayer(L"HIDDEN-PARTS", again, 5, L"CONTINUOUS", false, false, true, false), Acad::eOk);
  EXPECT_EQ(again, id);
  EXPECT_EQ(layerState(id).color, 3);
  EXPECT_FALSE(layerState(id).off);
  EXPECT_TRUE(nothingLeftOpen());
}

TEST_F(DatabaseTest, LongCreateLayerFallsBackToContinuous) {
  printed();
  AcDbObjectId id;
  ASSERT_EQ(KxCreateLayer(L"DASH", id, 1, L"DASHED", false, false, false, false), Acad::eOk);
  const std::string message = printed();
  const std::string fallback = "Unable to find DASHED linetype. Using CONTINUOUS";
  EXPECT_NE(message.find(fallback), std::string::npos) << message;
  EXPECT_EQ(message.find(fallback, message.find(fallback) + 1), std::string::npos) << "shown once";
  EXPECT_EQ(layerState(id).linetype, L"Continuous");
}

TEST_F(DatabaseTest, LongCreateLayerFailureGivesNoIdAndNoLayer) {
  AcDbObjectId id;
  // 300 is no colour index: the colour step fails and the new record is thrown away.
  EXPECT_EQ(KxCreateLayer(L"BADCOLOUR", id, 300, L"CONTINUOUS", false, false, false, false), Acad::eInvalidInput);
  EXPECT_TRUE(id.isNull());
  EXPECT_FALSE(KxLayIsExist(L"BADCOLOUR"));
  EXPECT_TRUE(nothingLeftOpen());
  // No name: refused before anything is opened, by both forms.
  EXPECT_EQ(KxCreateLayer(nullptr, id, 1, L"CONTINUOUS", false, false, false, false), Acad::eInvalidInput);
  EXPECT_EQ(KxCreateLayer(nullptr, id), Acad::eInvalidInput);
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(nothingLeftOpen());
  // The layer table open elsewhere: its status comes back, with no id.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(working()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId blocked;
  EXPECT_NE(KxCreateLayer(L"0", blocked, 1, L"CONTINUOUS", false, false, false, false), Acad::eOk);
  EXPECT_TRUE(blocked.isNull());
  layers->close();
}

TEST_F(DatabaseTest, CreateTextStyle) {
  AcDbObjectId id;
  EXPECT_EQ(KxCreateTextStyle(L"A,B", L"txt.shx", L"", id), Acad::eInvalidInput);
  EXPECT_TRUE(id.isNull());
  ASSERT_EQ(KxCreateTextStyle(L"HZ", L"romans.shx", L"hztxt.shx", id), Acad::eOk);
  AcDbTextStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, id, AcDb::kForRead), Acad::eOk);
  ACHAR* font = nullptr;
  ACHAR* bigFont = nullptr;
  style->fileName(font);
  style->bigFontFileName(bigFont);
  EXPECT_STREQ(font, L"romans.shx");
  EXPECT_STREQ(bigFont, L"hztxt.shx");
  acdbFree(font);
  acdbFree(bigFont);
  EXPECT_EQ(style->xScale(), 1.0);
  style->close();
  AcDbObjectId again;
  ASSERT_EQ(KxCreateTextStyle(L"HZ", L"other.shx", L"", again), Acad::eOk);
  EXPECT_EQ(again, id);
  AcDbObjectId found;
  EXPECT_EQ(KxGetTextStyleId(L"HZ", nullptr, found), Acad::eOk);
  EXPECT_EQ(found, id);
  EXPECT_TRUE(ezdxfAgrees(R"({"styles": {"HZ": {"font": "romans.shx", "bigfont": "hztxt.shx", "width": 1.0}}})"));
}

TEST_F(DatabaseTest, IdLookupsUseTheDatabaseGiven) {
  AcDbDatabase other(true, true);
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(other.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(L"ELSEWHERE");
  AcDbObjectId otherId;
  ASSERT_EQ(layers->add(otherId, layer), Acad::eOk);
  layer->close();
  layers->close();
  AcDbObjectId id;
  EXPECT_EQ(KxGetLayerId(L"ELSEWHERE", &other, id), Acad::eOk);
  EXPECT_EQ(id, otherId);
  EXPECT_EQ(KxGetLayerId(L"ELSEWHERE", nullptr, id), Acad::eKeyNotFound);  // not in the working drawing
  EXPECT_EQ(KxGetLayerId(L"0", nullptr, id), Acad::eOk);
  EXPECT_EQ(KxGetLinetypeId(L"CONTINUOUS", nullptr, id), Acad::eOk);
  EXPECT_EQ(KxGetLinetypeId(L"DASHED", &other, id), Acad::eKeyNotFound);
  EXPECT_EQ(KxGetTextStyleId(L"Standard", &other, id), Acad::eOk);
  printed();
  EXPECT_NE(KxGetLayerId(nullptr, nullptr, id), Acad::eOk);  // a caller's error, reported
  EXPECT_NE(printed().find("Assertion failed: str, file arxBaseTools"), std::string::npos);
}

TEST_F(DatabaseTest, MakePointAddsAColouredPoint) {
  AcGePoint3d at(3, 4, 0);
  EXPECT_TRUE(KxMakePoint(at, 5));
  EXPECT_EQ(eval("(cdr (assoc 0 (entget (entlast))))"), "\"POINT\"");
  EXPECT_EQ(eval("(cdr (assoc 62 (entget (entlast))))"), "5");
  EXPECT_EQ(eval("(cdr (assoc 10 (entget (entlast))))"), "(3.0 4.0 0.0)");
}

TEST_F(DatabaseTest, EzdxfReadsThePostedLineAndTheNewLayer) {
  AcDbObjectId layerId;
  ASSERT_EQ(KxCreateLayer(L"WALL", layerId, 3, L"CONTINUOUS", false, true, false, false), Acad::eOk);
  AcDbObjectId frozenId;
  ASSERT_EQ(KxCreateLayer(L"FROZEN", frozenId, 4, L"CONTINUOUS", true, false, false, false), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(11, 7, 0));
  ASSERT_EQ(line->setLayer(L"WALL"), Acad::eOk);
  line->setColorIndex(1);
  ASSERT_EQ(KxPostToDb(line), Acad::eOk);
  EXPECT_TRUE(ezdxfAgrees(R"({"lines": [{"layer": "WALL", "color": 1, "start": [1, 2, 0], "end": [11, 7, 0]}],
      "layers": {"WALL": {"color": 3, "locked": true, "frozen": false, "off": false, "linetype": "Continuous"},
                 "FROZEN": {"color": 4, "frozen": true, "locked": false}}})"));
}

}  // namespace
}  // namespace zyn::test
