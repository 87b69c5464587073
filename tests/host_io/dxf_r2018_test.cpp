// An R2018 file of a new drawing has what AC1032 holds beyond R2000: the header variables added
// from R2004 on, $ACADMAINTVER as a 32-bit integer, the instance count of each class, the block
// records' units and flags, the layouts' shade-plot settings. An R2000 save of the same drawing
// has none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "db/database.h"
#include "io/dxf_file.h"
#include "platform/platform_settings.h"
#include "test_support.h"

namespace zyn::io {
namespace {

using Pair = std::pair<int, std::string>;

std::string trimmed(std::string s) {
  const size_t b = s.find_first_not_of(" \r"), e = s.find_last_not_of(" \r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::vector<Pair> pairsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<Pair> pairs;
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);)
    pairs.emplace_back(std::stoi(trimmed(code)), trimmed(value));
  return pairs;
}

// The groups of each object of the type (up to its next group 0).
std::vector<std::vector<Pair>> objectsOf(const std::vector<Pair>& pairs, const std::string& type) {
  std::vector<std::vector<Pair>> out;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] != Pair{0, type}) continue;
    out.emplace_back();
    for (size_t k = i + 1; k < pairs.size() && pairs[k].first != 0; ++k) out.back().push_back(pairs[k]);
  }
  return out;
}

// The header variable's groups, or nothing.
std::vector<Pair> headerValue(const std::vector<Pair>& pairs, const std::string& name) {
  std::vector<Pair> out;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] != Pair{9, name}) continue;
    for (size_t k = i + 1; k < pairs.size() && pairs[k].first != 9 && pairs[k].first != 0; ++k) out.push_back(pairs[k]);
    return out;
  }
  return out;
}

int headerCount(const std::vector<Pair>& pairs, const std::string& name) {
  int n = 0;
  for (const Pair& p : pairs) n += p == Pair{9, name};
  return n;
}

// The value of the first group with the code after the group with the code `after`.
std::string valueAfter(const std::vector<Pair>& groups, int after, int code) {
  for (size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].first == after && groups[i + 1].first == code) return groups[i + 1].second;
  return "(none)";
}

std::string valueOf(const std::vector<Pair>& groups, int code) {
  for (const Pair& p : groups)
    if (p.first == code) return p.second;
  return "(none)";
}

std::string save(const db::Database& d, const test::TempDir& dir, const char* name, DxfVersion version) {
  const std::string path = (dir / name).string();
  std::string error, warning;
  EXPECT_TRUE(writeDxfFile(d, path, platform::PlatformSettings{}, version, &warning, &error)) << error;
  return path;
}

TEST(DxfR2018, ANewDrawingSavedInR2018HasTheRecordsOfR2018) {
  db::Database d;
  test::TempDir dir;
  const std::string path = save(d, dir, "new.dxf", DxfVersion::R2018);
  const auto pairs = pairsOf(test::readFile(path));
  EXPECT_EQ(headerValue(pairs, "$ACADVER"), (std::vector<Pair>{{1, "AC1032"}}));
  EXPECT_EQ(headerValue(pairs, "$ACADMAINTVER").size(), 1u);
  EXPECT_EQ(headerValue(pairs, "$ACADMAINTVER")[0].first, 90);  // 32-bit from R2018 on
  // A sample of the variables added from R2004 on, with a new drawing's values.
  struct Variable {
    const char* name;
    Pair value;
  } variables[] = {
      {"$REQUIREDVERSIONS", {160, "0"}},  // no object needs a later program
      {"$DIMASSOC", {280, "2"}},          // dimensions associative
      {"$SORTENTS", {280, "127"}},        // every kind of sorting by draw order
      {"$HIDETEXT", {280, "1"}},
      {"$OBSCOLOR", {70, "257"}},         // by viewport
      {"$INTERFERECOLOR", {62, "256"}},   // by layer
      {"$LOFTPARAM", {70, "7"}},          // no twist, align direction, simplify
      {"$REALWORLDSCALE", {290, "1"}},
      {"$DIMLTYPE", {6, ""}},
  };
  for (const Variable& v : variables) {
    EXPECT_EQ(headerValue(pairs, v.name), std::vector<Pair>{v.value}) << v.name;
    EXPECT_EQ(headerCount(pairs, v.name), 1) << v.name;
  }
  // Each class says how many instances it has (none counted) after its proxy flags.
  const auto classes = objectsOf(pairs, "CLASS");
  ASSERT_FALSE(classes.empty());
  for (const auto& c : classes) EXPECT_EQ(valueAfter(c, 90, 91), "0") << valueOf(c, 1);
  // Block records: no units, explodable, scaled freely.
  const auto records = objectsOf(pairs, "BLOCK_RECORD");
  ASSERT_EQ(records.size(), 2u);  // the two spaces
  for (const auto& r : records) {
    EXPECT_EQ(valueOf(r, 70), "0") << valueOf(r, 2);
    EXPECT_EQ(valueOf(r, 280), "1") << valueOf(r, 2);
    EXPECT_EQ(valueOf(r, 281), "0") << valueOf(r, 2);
  }
  // Layouts: shading as displayed (76 0), normal resolution (77 2), 300 dots per inch, after
  // the standard scale (75).
  const auto layouts = objectsOf(pairs, "LAYOUT");
  ASSERT_EQ(layouts.size(), 2u);
  for (const auto& l : layouts) {
    EXPECT_EQ(valueAfter(l, 75, 76), "0") << valueOf(l, 1);
    EXPECT_EQ(valueAfter(l, 76, 77), "2") << valueOf(l, 1);
    EXPECT_EQ(valueAfter(l, 77, 78), "300") << valueOf(l, 1);
  }

  // Read back and saved again, the file is the same: nothing is added twice.
  std::string error;
  auto again = readDxfFile(path, "GBK", &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(test::readFile(save(*again, dir, "again.dxf", DxfVersion::R2018)), test::readFile(path));

  if (std::string(ZYN_EZDXF_PYTHON).empty()) GTEST_SKIP() << "no Python that imports ezdxf (install python3-ezdxf)";
  const std::string peer = std::string(ZYN_EZDXF_PYTHON) + " " + ZYN_SOURCE_DIR + "/tests/host_io/ezdxf_peer.py";
  EXPECT_EQ(std::system((peer + " audit " + path).c_str()), 0);
}

TEST(DxfR2018, ADrawingsOwnValuesStayAndR2000HasNoneOfR2018s) {
  db::Database d;
  d.setHeaderVariable(L"$DIMASSOC", {db::Group(280, int32_t(1))});
  d.setHeaderVariable(L"$ACADMAINTVER", {db::Group(70, int32_t(6))});
  test::TempDir dir;
  const auto r2018 = pairsOf(test::readFile(save(d, dir, "r2018.dxf", DxfVersion::R2018)));
  EXPECT_EQ(headerValue(r2018, "$DIMASSOC"), (std::vector<Pair>{{280, "1"}}));  // the drawing's own
  EXPECT_EQ(headerCount(r2018, "$DIMASSOC"), 1);
  EXPECT_EQ(headerValue(r2018, "$ACADMAINTVER"), (std::vector<Pair>{{90, "6"}}));
  EXPECT_EQ(headerCount(r2018, "$ACADMAINTVER"), 1);

  const auto r2000 = pairsOf(test::readFile(save(d, dir, "r2000.dxf", DxfVersion::R2000)));
  EXPECT_EQ(headerValue(r2000, "$ACADMAINTVER"), (std::vector<Pair>{{70, "6"}}));  // 16-bit before R2018
  EXPECT_EQ(headerCount(r2000, "$SORTENTS"), 0);
  for (const auto& c : objectsOf(r2000, "CLASS")) EXPECT_EQ(valueOf(c, 91), "(none)");
  for (const auto& r : objectsOf(r2000, "BLOCK_RECORD")) EXPECT_EQ(valueOf(r, 281), "(none)");
  for (const auto& l : objectsOf(r2000, "LAYOUT")) EXPECT_EQ(valueOf(l, 77), "(none)");
}

// A drawing from a file that lists no classes, with a wipeout and an image's definition.
const char* kWithoutClasses =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nWIPEOUT\n5\n40\n100\nAcDbEntity\n8\n0\n100\nAcDbWipeout\n90\n0\n10\n0\n20\n0\n30\n0\n"
    "11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n13\n1\n23\n1\n70\n7\n280\n1\n281\n50\n282\n50\n283\n0\n"
    "71\n1\n91\n2\n14\n-0.5\n24\n-0.5\n14\n0.5\n24\n0.5\n"
    "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
    "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nACAD_IMAGE_DICT\n350\n50\n"
    "0\nDICTIONARY\n5\n50\n330\nC\n100\nAcDbDictionary\n281\n1\n3\nplan\n350\n51\n"
    "0\nIMAGEDEF\n5\n51\n330\n50\n100\nAcDbRasterImageDef\n90\n0\n1\nplan.png\n10\n100\n20\n100\n"
    "11\n1\n21\n1\n280\n1\n281\n0\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(DxfR2018, TheClassesOfTheTypesADrawingHoldsAreListed) {
  std::istringstream in(kWithoutClasses);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  test::TempDir dir;
  struct Expected {
    const char* name;
    std::vector<Pair> groups;  // as the DXF reference lists the class: C++ name, application, flags
  };
  const Expected expected[] = {
      {"WIPEOUT", {{2, "AcDbWipeout"}, {3, "WipeOut"}, {90, "127"}, {280, "0"}, {281, "1"}}},  // an entity
      {"IMAGEDEF", {{2, "AcDbRasterImageDef"}, {3, "ISM"}, {90, "0"}, {280, "0"}, {281, "0"}}},
      {"LAYOUT", {{2, "AcDbLayout"}, {3, "ObjectDBX Classes"}, {90, "0"}, {280, "0"}, {281, "0"}}},
  };
  for (DxfVersion version : {DxfVersion::R2000, DxfVersion::R2018}) {
    const auto classes = objectsOf(pairsOf(test::readFile(save(*d, dir, "classes.dxf", version))), "CLASS");
    for (const Expected& e : expected) {
      std::vector<Pair> want = {{1, e.name}};
      want.insert(want.end(), e.groups.begin(), e.groups.end());
      if (version == DxfVersion::R2018) want.insert(want.begin() + 4, {91, "0"});  // after the flags
      EXPECT_EQ(std::count(classes.begin(), classes.end(), want), 1) << e.name;
    }
    // The image itself is not in the drawing: its class is not listed.
    for (const auto& c : classes) EXPECT_NE(valueOf(c, 1), "IMAGE");
  }
}

}  // namespace
}  // namespace zyn::io
