// Group codes as the DXF reader assembles them: a point from its X, Y and Z codes, the codes
// of no point alone, booleans as integers.
#include <gtest/gtest.h>

#include <sstream>

#include "db/database.h"
#include "io/dxf_file.h"

namespace zyn::io {
namespace {

using db::Group;
using db::Point3;

struct Row {
  const char* pairs;  // the groups after a LEADER's subclass marker
  Group expected;     // the group they make
  const char* why;
};

TEST(DxfGroupCodes, PointsTakeTheirCoordinatesAndOtherCodesStandAlone) {
  const Row rows[] = {
      {"211\n1.0\n221\n0.5\n231\n0.25\n", Group(211, Point3{1, 0.5, 0.25}), "a leader's direction 211 is a point"},
      {"220\n4.5\n", Group(220, 4.5), "220 is a Y code; alone it is a real"},
      {"113\n2.0\n", Group(113, 2.0), "113 is no point"},
      {"1014\n3.0\n", Group(1014, 3.0), "1014 is no xdata point"},
      {"290\n1\n", Group(290, int32_t(1)), "a boolean is held as an integer"},
  };
  for (const Row& r : rows) {
    std::istringstream in(std::string("0\nSECTION\n2\nENTITIES\n0\nLEADER\n5\n3F\n100\nAcDbEntity\n8\n0\n"
                                      "100\nAcDbLeader\n") +
                          r.pairs + "0\nENDSEC\n0\nEOF\n");
    std::string error;
    auto d = readDxf(in, "GBK", &error);
    ASSERT_TRUE(d) << r.why << ": " << error;
    const db::Object* leader = d->byHandle(0x3F);
    ASSERT_NE(leader, nullptr) << r.why;
    ASSERT_EQ(leader->body().size(), 4u) << r.why;  // the markers, the layer and the group
    EXPECT_EQ(leader->body().back(), r.expected) << r.why;
  }
}

}  // namespace
}  // namespace zyn::io
