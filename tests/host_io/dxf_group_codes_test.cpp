// Group codes as the DXF reader assembles them: a point from its X, Y and Z codes, the codes
// of no point alone, booleans as integers.
#include <gtest/gtest.h>

#include <sstream>

#include "db/database.h"
#include "io/dxf_file.h"

namespace zyn::io {
namespace {

using db::Group;
using db::Groups;
using db::Point3;

TEST(DxfGroupCodes, ALeadersDirectionIsOnePointAndTheCodesOfNoPointStandAlone) {
  // A leader's horizontal direction is 211 with its Y and Z in 221 and 231; 220 on its own is a
  // real, 113 (no point) a real, 290 a boolean held as an integer.
  std::string file =
      "0\nSECTION\n2\nENTITIES\n0\nLEADER\n5\n3F\n100\nAcDbEntity\n8\n0\n100\nAcDbLeader\n"
      "211\n1.0\n221\n0.0\n231\n0.0\n220\n4.5\n290\n1\n113\n2.0\n0\nENDSEC\n0\nEOF\n";
  std::istringstream in(file);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  const db::Object* leader = d->byHandle(0x3F);
  ASSERT_NE(leader, nullptr);
  Groups expected = {Group(100, std::wstring(L"AcDbEntity")), Group(8, std::wstring(L"0")),
                     Group(100, std::wstring(L"AcDbLeader")), Group(211, Point3{1, 0, 0}), Group(220, 4.5),
                     Group(290, int32_t(1)), Group(113, 2.0)};
  EXPECT_EQ(leader->body(), expected);
}

}  // namespace
}  // namespace zyn::io
