// Drawings that other programs wrote, read where the Debian packages that ship them put them
// (scripts/bootstrap installs the packages): the part and pattern libraries of librecad-data
// (written by libdxfrw in R2007 and R2000 form, and older pattern files without a header) and the
// test drawings of openscad-testing-data (written by dxflib, and by hand). Each file loads with
// ezdxf's count of entities in each layout and, saved in its default version and in R2018, reads
// back in ezdxf with the same layouts, layers, blocks, texts, xdata and extension dictionaries of
// the symbol tables; saved in R12, with the same of what R12 holds. A file that ezdxf itself cannot read is left out with ezdxf's reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "db/database.h"
#include "io/dxf_file.h"
#include "platform/platform_settings.h"
#include "ezdxf_peer.h"
#include "test_support.h"

namespace zyn::io {
namespace {

namespace fs = std::filesystem;
const platform::PlatformSettings kNoFaults;

// Every .dxf below the folder, in name order.
std::vector<std::string> dxfFilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (entry.is_regular_file() && ext == ".dxf") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> tabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string listed(const std::map<std::wstring, int>& counts) {
  std::string out;
  for (const auto& [name, count] : counts) out += std::string(name.begin(), name.end()) + "=" + std::to_string(count) + " ";
  return out;
}

struct PeerReading {
  std::map<std::string, std::map<std::wstring, int>> counts;  // file -> layout -> entities
  std::map<std::string, std::string> unreadable;               // file -> ezdxf's reason
};

PeerReading readInPeer(const test::TempDir& dir, const std::vector<std::string>& files) {
  const std::string list = (dir / "files.txt").string(), out = (dir / "layouts.txt").string();
  {
    std::ofstream f(list);
    for (const auto& file : files) f << file << "\n";
  }
  PeerReading reading;
  EXPECT_EQ(std::system((iotest::ezdxfPeer() + " layouts-many " + list + " > " + out).c_str()), 0);
  std::istringstream in(test::readFile(out));
  for (std::string line; std::getline(in, line);) {
    auto fields = tabFields(line);
    if (fields.size() != 3) continue;
    if (fields[0] == "UNREADABLE") {
      reading.unreadable[fields[1]] = fields[2];
      continue;
    }
    auto& counts = reading.counts[fields[1]];
    // Ours lists the layouts that hold entities.
    if (const int count = std::stoi(fields[0]); count > 0) counts[wide(fields[2])] = count;
  }
  return reading;
}

struct Package {
  const char* name;    // the Debian package
  const char* folder;  // where it puts its drawings
};

void checkPackage(const Package& package) {
  if (std::string(ZYN_EZDXF_PYTHON).empty()) GTEST_SKIP() << "no Python that imports ezdxf (install python3-ezdxf)";
  if (!fs::is_directory(package.folder))
    GTEST_SKIP() << package.name << " is not installed (scripts/bootstrap installs it): no " << package.folder;
  const std::vector<std::string> files = dxfFilesBelow(package.folder);
  ASSERT_FALSE(files.empty()) << "no drawings in " << package.folder;
  test::TempDir dir;
  const PeerReading peerReading = readInPeer(dir, files);
  for (const auto& [file, reason] : peerReading.unreadable)
    std::cout << "left out, ezdxf cannot read " << file << ": " << reason << "\n";

  const std::string pairs = (dir / "pairs.txt").string();
  std::ofstream pairList(pairs);
  int saved = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    if (peerReading.unreadable.count(file)) continue;
    std::string error;
    auto d = readDxfFile(file, "GBK", &error);
    if (!d) {
      ADD_FAILURE() << file << ": " << error;
      continue;
    }
    auto peerCounts = peerReading.counts.find(file);
    const auto ours = iotest::countsByLayout(*d);
    EXPECT_TRUE(peerCounts != peerReading.counts.end() && ours == peerCounts->second)
        << file << ": the entities of each layout, ours " << listed(ours) << ", ezdxf's "
        << (peerCounts != peerReading.counts.end() ? listed(peerCounts->second) : "none");
    struct Save {
      const char* suffix;
      std::optional<DxfVersion> version;  // none: the drawing's default save version
    } saves[] = {{"saved", std::nullopt}, {"r2018", DxfVersion::R2018}, {"r12", DxfVersion::R12}};
    for (const Save& save : saves) {
      const std::string out = (dir / (std::to_string(i) + "-" + save.suffix + ".dxf")).string();
      const DxfVersion version = save.version.value_or(defaultSaveVersion(*d));
      std::string warning;
      if (!writeDxfFile(*d, out, kNoFaults, version, &warning, &error)) {
        ADD_FAILURE() << file << ": " << error;
        continue;
      }
      // R2000 and R2018 hold everything these files have; what R12 leaves out it names, and
      // the check then looks at what R12 holds.
      if (version != DxfVersion::R12) {
        EXPECT_EQ(warning, "") << file;
      }
      pairList << file << "\t" << out << (version == DxfVersion::R12 ? "\tr12" : "") << "\n";
      ++saved;
    }
  }
  pairList.close();
  ASSERT_GT(saved, 0);
  const std::string verdicts = (dir / "verdicts.txt").string();
  ASSERT_EQ(std::system((iotest::ezdxfPeer() + " same-many " + pairs + " > " + verdicts).c_str()), 0);
  std::istringstream in(test::readFile(verdicts));
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    auto fields = tabFields(line);
    if (fields.size() != 3) continue;
    ++checked;
    EXPECT_EQ(fields[2], "ok") << fields[0] << " saved as " << fields[1];
  }
  EXPECT_EQ(checked, saved) << "ezdxf gave no verdict on some of the saved files";
}

TEST(DxfPackageSamples, LibreCadLibrariesAndPatterns) {
  checkPackage({"librecad-data", "/usr/share/librecad"});
}

TEST(DxfPackageSamples, OpenScadTestDrawings) {
  checkPackage({"openscad-testing-data", "/usr/share/openscad/testdata"});
}

}  // namespace
}  // namespace zyn::io
