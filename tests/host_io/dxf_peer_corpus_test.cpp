// Drawings of every version that ezdxf writes: each loads with ezdxf's count of entities in
// each layout, and saved in R2000, in its own version and in R12 reads back in ezdxf with the
// same layouts, layers, blocks, texts, xdata and extension dictionaries of the symbol tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "db/database.h"
#include "io/dxf_file.h"
#include "platform/platform_settings.h"
#include "ezdxf_peer.h"
#include "test_support.h"

namespace zyn::io {
namespace {

const platform::PlatformSettings kNoFaults;

std::string python() { return ZYN_EZDXF_PYTHON; }

// ezdxf's "COUNT NAME" lines for the file.
std::map<std::wstring, int> ezdxfCounts(const test::TempDir& dir, const std::string& file) {
  std::string listing = (dir / "layouts.txt").string();
  EXPECT_EQ(std::system((iotest::ezdxfPeer() + " layouts " + file + " > " + listing).c_str()), 0);
  std::istringstream in(test::readFile(listing));
  std::map<std::wstring, int> counts;
  int count;
  std::string name;
  while (in >> count && std::getline(in >> std::ws, name)) counts[std::wstring(name.begin(), name.end())] = count;
  return counts;
}

struct Save {
  const char* why;
  std::optional<DxfVersion> version;  // none: the drawing's default save version
};

TEST(DxfPeerCorpus, EveryVersionLoadsAndSavesWithNothingDropped) {
  ASSERT_FALSE(python().empty()) << "no Python that imports ezdxf (install python3-ezdxf)";
  test::TempDir dir;
  ASSERT_EQ(std::system((iotest::ezdxfPeer() + " corpus " + dir.path().string()).c_str()), 0);
  struct Version {
    const char* name;
    const char* savedAs;  // $ACADVER of the default save: R2007 and later stay at R2018
  } versions[] = {{"r12", "AC1015"},  {"r2000", "AC1015"}, {"r2004", "AC1015"}, {"r2007", "AC1032"},
                  {"r2010", "AC1032"}, {"r2013", "AC1032"}, {"r2018", "AC1032"}};
  const Save saves[] = {{"R2000", DxfVersion::R2000}, {"the default version", std::nullopt}, {"R2018", DxfVersion::R2018}};
  for (const Version& v : versions) {
    const std::string in = (dir / (std::string(v.name) + ".dxf")).string();
    std::string error;
    auto d = readDxfFile(in, "GBK", &error);
    ASSERT_TRUE(d) << v.name << ": " << error;
    EXPECT_EQ(iotest::countsByLayout(*d), ezdxfCounts(dir, in)) << v.name;
    for (const Save& s : saves) {
      const std::string out = (dir / (std::string(v.name) + "-saved.dxf")).string();
      std::string warning;
      ASSERT_TRUE(writeDxfFile(*d, out, kNoFaults, s.version.value_or(defaultSaveVersion(*d)), &warning, &error))
          << v.name << " " << s.why << ": " << error;
      EXPECT_EQ(warning, "") << v.name << " " << s.why;  // these versions hold everything
      EXPECT_EQ(std::system((iotest::ezdxfPeer() + " same " + in + " " + out).c_str()), 0) << v.name << " saved in " << s.why;
      if (!s.version) {
        const std::string bytes = test::readFile(out);
        EXPECT_NE(bytes.find(std::string("$ACADVER\n  1\n") + v.savedAs), std::string::npos) << v.name;
      }
    }
  }
}

TEST(DxfPeerCorpus, R12KeepsWhatR12HoldsAndNamesWhatItLeftOut) {
  ASSERT_FALSE(python().empty()) << "no Python that imports ezdxf (install python3-ezdxf)";
  test::TempDir dir;
  ASSERT_EQ(std::system((iotest::ezdxfPeer() + " corpus " + dir.path().string()).c_str()), 0);
  struct Case {
    const char* version;
    const char* warning;
  } cases[] = {
      {"r12", ""},  // an R12 drawing has nothing R12 cannot hold
      {"r2018",
       "an R12 file cannot hold these, which were left out: ELLIPSE, HATCH, LWPOLYLINE, MTEXT, SPLINE, "
       "entities of the paper layout *Paper_Space0"},
  };
  for (const Case& c : cases) {
    const std::string in = (dir / (std::string(c.version) + ".dxf")).string();
    const std::string out = (dir / (std::string(c.version) + "-r12.dxf")).string();
    std::string error, warning;
    auto d = readDxfFile(in, "GBK", &error);
    ASSERT_TRUE(d) << error;
    ASSERT_TRUE(writeDxfFile(*d, out, kNoFaults, DxfVersion::R12, &warning, &error)) << error;
    EXPECT_EQ(warning, c.warning) << c.version;
    const std::string bytes = test::readFile(out);
    EXPECT_NE(bytes.find("$ACADVER\n  1\nAC1009\n"), std::string::npos) << c.version;
    EXPECT_EQ(bytes.find("AcDbEntity"), std::string::npos) << c.version << ": R12 has no subclass markers";
    EXPECT_EQ(bytes.find("OBJECTS"), std::string::npos) << c.version << ": nor objects";
    EXPECT_EQ(std::system((iotest::ezdxfPeer() + " same " + in + " " + out + " r12").c_str()), 0) << c.version;
  }
}

TEST(DxfWriteVersions, R2018WritesTextAsUtf8AndR2000InTheCodePage) {
  std::string file =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nTEXT\n5\n2A\n8\n0\n10\n1\n20\n2\n30\n0\n40\n1\n1\n\\U+4E2D\\U+6587 text\n"
      "0\nENDSEC\n0\nEOF\n";
  std::istringstream in(file);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  test::TempDir dir;
  struct Case {
    DxfVersion version;
    const char* versionCode;
    const char* text;  // the bytes of 中文 text in the file
  } cases[] = {
      {DxfVersion::R2018, "AC1032", "\xE4\xB8\xAD\xE6\x96\x87 text"},  // UTF-8 from 2007 on
      {DxfVersion::R2000, "AC1015", "\\U+4E2D\\U+6587 text"},          // Latin code page: escaped
  };
  for (const Case& c : cases) {
    std::string path = (dir / "t.dxf").string();
    ASSERT_TRUE(writeDxfFile(*d, path, kNoFaults, c.version, nullptr, &error)) << error;
    std::string bytes = test::readFile(path);
    EXPECT_NE(bytes.find(std::string("$ACADVER\n  1\n") + c.versionCode), std::string::npos);
    EXPECT_NE(bytes.find(std::string("\n  1\n") + c.text + "\n"), std::string::npos) << c.versionCode;
    auto again = readDxfFile(path, "GBK", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again->get(again->firstEntity())->find(1)->str(), L"中文 text") << c.versionCode;
  }
}

}  // namespace
}  // namespace zyn::io
