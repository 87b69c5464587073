// Drawings of old versions: an R12 file written without handles, and the oldest files, which
// order coordinates by axis.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "db/database.h"
#include "db/entity_data.h"
#include "io/dxf_file.h"
#include "platform/platform_settings.h"
#include "ezdxf_peer.h"
#include "test_support.h"

namespace zyn::io {
namespace {

using db::Object;
using db::ObjectId;
using db::Point3;

std::string fixture(const char* name) { return std::string(ZYN_SOURCE_DIR) + "/tests/host_io/files/" + name; }

std::vector<std::wstring> walkTypes(const db::Database& d) {
  std::vector<std::wstring> types;
  for (ObjectId id = d.firstEntity(); !id.isNull(); id = d.nextEntity(id)) types.push_back(d.get(id)->type());
  return types;
}

std::vector<std::wstring> blockNames(const db::Database& d) {
  std::vector<std::wstring> names;
  for (ObjectId id : d.get(d.table(db::TableKind::Block))->children()) names.push_back(d.get(id)->name());
  return names;
}

TEST(DxfOldFiles, AnR12FileWithoutHandlesLoadsWithHandlesOfItsOwn) {
  std::string error;
  auto d = readDxfFile(fixture("r12_without_handles.dxf"), "GBK", &error);
  ASSERT_TRUE(d) << error;
  // The walk: the file's entities in order, each complex one followed by its parts.
  EXPECT_EQ(walkTypes(*d), (std::vector<std::wstring>{L"LINE", L"CIRCLE", L"TEXT", L"INSERT", L"ATTRIB", L"SEQEND",
                                                     L"POLYLINE", L"VERTEX", L"VERTEX", L"VERTEX", L"SEQEND", L"LINE"}));
  // $MODEL_SPACE and $PAPER_SPACE are the spaces' own blocks, not blocks beside them.
  EXPECT_EQ(blockNames(*d), (std::vector<std::wstring>{L"*Model_Space", L"*Paper_Space", L"DOOR"}));
  EXPECT_EQ(d->get(d->modelSpace())->children().size(), 5u);
  EXPECT_EQ(d->get(d->paperSpace())->children().size(), 1u);
  // The dimension style's group 5 is its arrow block's name (empty here), not a handle.
  Object* style = d->get(d->findRecord(db::TableKind::DimStyle, L"STANDARD"));
  ASSERT_NE(style, nullptr);
  ASSERT_NE(style->find(5), nullptr);
  EXPECT_EQ(*style->find(5)->str(), L"");
  // Every object got a handle of its own.
  std::set<uint64_t> handles;
  for (size_t i = 0; i < d->objectSlots(); ++i) {
    EXPECT_NE(d->slot(i)->handle(), 0u);
    EXPECT_TRUE(handles.insert(d->slot(i)->handle()).second) << "handle used twice";
  }
  // The xdata of the first line and its layer came through.
  Object* line = d->get(d->firstEntity());
  ASSERT_NE(line->findXdata(L"ZYN"), nullptr);
  EXPECT_EQ(line->text(8), L"WALLS");
}

TEST(DxfOldFiles, AnR12FileSavedInR2000AndR12ReadsBackInTheOtherProgram) {
  ASSERT_FALSE(std::string(ZYN_EZDXF_PYTHON).empty()) << "no Python that imports ezdxf (install python3-ezdxf)";
  const std::string peer = iotest::ezdxfPeer();
  std::string error;
  const std::string in = fixture("r12_without_handles.dxf");
  auto d = readDxfFile(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  test::TempDir dir;
  for (DxfVersion version : {DxfVersion::R2000, DxfVersion::R12}) {
    const std::string out = (dir / "saved.dxf").string();
    std::string warning;
    ASSERT_TRUE(writeDxfFile(*d, out, platform::PlatformSettings{}, version, &warning, &error)) << error;
    EXPECT_EQ(warning, "");  // an R12 drawing has nothing either version cannot hold
    EXPECT_EQ(std::system((peer + " same " + in + " " + out + (version == DxfVersion::R12 ? " r12" : "")).c_str()), 0);
    auto again = readDxfFile(out, "GBK", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(walkTypes(*again), walkTypes(*d));
    EXPECT_EQ(blockNames(*again), blockNames(*d));  // $MODEL_SPACE in R12 is model space again
  }
}

TEST(DxfOldFiles, CoordinatesOrderedByAxisAreGatheredByTheirCodes) {
  std::string error;
  auto d = readDxfFile(fixture("ac1003_axis_order.dxf"), "GBK", &error);
  ASSERT_TRUE(d) << error;
  ASSERT_EQ(walkTypes(*d), (std::vector<std::wstring>{L"LINE", L"LINE", L"CIRCLE"}));
  struct Case {
    const char* why;
    Point3 start, end;
  } cases[] = {
      {"10 11 20 21: x of both ends, then y of both", {1, 2, 0}, {9, 7, 0}},
      {"10 11 20 21 30 31: the z values come last", {0.5, 1.5, 2.5}, {3.5, 4.5, 5.5}},
  };
  ObjectId id = d->firstEntity();
  for (const Case& c : cases) {
    Object* line = d->get(id);
    EXPECT_EQ(line->point(10), c.start) << c.why;
    EXPECT_EQ(line->point(11), c.end) << c.why;
    id = d->nextEntity(id);
  }
  EXPECT_EQ(d->get(id)->point(10), (Point3{3, 4, 0}));  // in the usual order, as before
}

}  // namespace
}  // namespace zyn::io
