// Saving a drawing with its entities formatted on several threads: the file is the one a single
// thread writes, in every version, with the same warning and the same failure.
#include <gtest/gtest.h>

#include <string>

#include "db/database.h"
#include "db/entity_data.h"
#include "io/dxf_file.h"
#include "platform/platform_settings.h"
#include "group_builders.h"
#include "test_support.h"

namespace zyn::io {
namespace {

const platform::PlatformSettings kNoFaults;

using db::Group;
using db::Groups;
using db::Point3;

using namespace group_builders;

// Far more entities than one piece of formatting takes, of every kind a piece may meet: entities
// with vertices or attributes after them, paper-space ones, texts in the drawing's code page and
// ones it lacks, xdata, a type R12 leaves out, and erased entities among the rest.
std::unique_ptr<db::Database> largeDrawing() {
  auto d = std::make_unique<db::Database>();
  db::registerApp(*d, L"ZYN");
  made(*d, {str(0, L"BLOCK"), str(2, L"门"), i16(70, 2), pt(10, 0, 0)});
  made(*d, {str(0, L"ATTDEF"), pt(10, 0, 0), real(40, 1), str(1, L""), str(2, L"NO"), str(3, L"编号")});
  made(*d, {str(0, L"ENDBLK")});
  for (int i = 0; i < 1500; ++i) {
    const double x = i * 0.1, y = i / 7.0;
    made(*d, {str(0, L"LINE"), pt(10, x, y), pt(11, x + 1.0 / 3, -y), Group(-3, std::monostate{}), str(1001, L"ZYN"),
              str(1000, L"墙 " + std::to_wstring(i))});
    made(*d, {str(0, L"LWPOLYLINE"), i16(70, 1), pt2(10, x, 0), real(42, 0.41421356237309503), pt2(10, 4, y)});
    made(*d, {str(0, L"CIRCLE"), pt(10, -x, y), real(40, 0.75 + i), i16(67, i % 3 == 0 ? 1 : 0)});
    made(*d, {str(0, L"TEXT"), pt(10, x, 9), real(40, 2.5), str(1, i % 2 ? L"中文 ^caret\ttab" : L"Ωmega ☃")});
    made(*d, {str(0, L"INSERT"), i16(66, 1), str(2, L"门"), pt(10, x, y), real(50, 1.5)});
    made(*d, {str(0, L"ATTRIB"), pt(10, x, y), real(40, 1), str(1, L"M" + std::to_wstring(i)), str(2, L"NO")});
    made(*d, {str(0, L"SEQEND")});
    made(*d, {str(0, L"POLYLINE"), i16(66, 1), i16(70, 8)});
    made(*d, {str(0, L"VERTEX"), pt(10, x, y, 1), i16(70, 32)});
    made(*d, {str(0, L"VERTEX"), pt(10, y, x, 2), i16(70, 32)});
    made(*d, {str(0, L"SEQEND")});
    if (i % 11 == 0) {
      EXPECT_TRUE(db::entdel(*d, d->lastEntity()));
    }
  }
  return d;
}

struct Saved {
  bool ok;
  std::string bytes, warning, error;
};

Saved save(const db::Database& d, const test::TempDir& dir, DxfVersion version, unsigned threads) {
  const std::string path = (dir / ("t" + std::to_string(threads) + ".dxf")).string();
  Saved s;
  s.ok = writeDxfFile(d, path, kNoFaults, version, threads, &s.warning, &s.error);
  if (s.ok) s.bytes = test::readFile(path);
  // The error names the file: compare what follows its name.
  if (size_t at = s.error.find(path); at != std::string::npos) s.error.erase(at, path.size());
  return s;
}

TEST(DxfWriteThreads, TheFileIsTheOneThreadsFileInEveryVersion) {
  test::TempDir dir;
  auto d = largeDrawing();
  for (DxfVersion version : {DxfVersion::R12, DxfVersion::R2000, DxfVersion::R2018}) {
    const Saved one = save(*d, dir, version, 1);
    ASSERT_TRUE(one.ok) << one.error;
    // R12 has no light polylines: the warning names them whichever thread met them.
    EXPECT_EQ(one.warning.find("LWPOLYLINE") != std::string::npos, version == DxfVersion::R12) << one.warning;
    for (unsigned threads : {2u, 3u, 8u}) {
      const Saved many = save(*d, dir, version, threads);
      ASSERT_TRUE(many.ok) << many.error;
      EXPECT_TRUE(many.bytes == one.bytes) << threads << " threads, version " << int(version);
      EXPECT_EQ(many.warning, one.warning) << threads << " threads";
    }
  }
  // And the file holds every entity of both spaces that is not erased.
  const std::string path = (dir / "back.dxf").string();
  std::string error;
  ASSERT_TRUE(writeDxfFile(*d, path, kNoFaults, DxfVersion::R2000, 8, nullptr, &error)) << error;
  auto back = readDxfFile(path, "GBK", &error);
  ASSERT_TRUE(back) << error;
  auto live = [](const db::Database& drawing, db::ObjectId space) {
    size_t n = 0;
    for (db::ObjectId id : drawing.get(space)->children()) n += !drawing.get(id)->isErased();
    return n;
  };
  EXPECT_EQ(live(*back, back->modelSpace()), live(*d, d->modelSpace()));
  EXPECT_EQ(live(*back, back->paperSpace()), live(*d, d->paperSpace()));
  EXPECT_EQ(live(*d, d->paperSpace()), 500u);  // every third circle
}

TEST(DxfWriteThreads, AValueNoReaderCouldTakeBackFailsTheSaveAsOnOneThread) {
  test::TempDir dir;
  auto d = largeDrawing();
  // A text far into the entities, formatted by some thread other than the first.
  const std::vector<db::ObjectId>& model = d->get(d->modelSpace())->children();
  ASSERT_GT(model.size(), 5000u);
  d->get(model[model.size() * 2 / 3])->set(1, std::wstring(20000, L'x'));
  const Saved one = save(*d, dir, DxfVersion::R2000, 1);
  ASSERT_FALSE(one.ok);
  EXPECT_NE(one.error.find("longer than"), std::string::npos) << one.error;
  for (unsigned threads : {2u, 8u}) {
    const Saved many = save(*d, dir, DxfVersion::R2000, threads);
    EXPECT_FALSE(many.ok) << threads;
    EXPECT_EQ(many.error, one.error) << threads;
  }
}

}  // namespace
}  // namespace zyn::io
