// Reading and writing DXF: round trips through the database, files other programs wrote, and
// input that is not a sound DXF file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db/database.h"
#include "db/entity_data.h"
#include "io/dxf_file.h"
#include "platform/platform_settings.h"
#include "database_contents.h"
#include "group_builders.h"
#include "test_support.h"

namespace zyn::io {
namespace {

const platform::PlatformSettings kNoFaults;

using db::Group;
using db::Groups;
using db::Point3;

using namespace group_builders;
Group xdata() { return Group(-3, std::monostate{}); }

// A drawing with one of each kind the host models, Chinese text and xdata of two applications.
std::unique_ptr<db::Database> sampleDrawing() {
  auto d = std::make_unique<db::Database>();
  db::registerApp(*d, L"ZYN");
  db::registerApp(*d, L"OTHER");
  made(*d, {str(0, L"LAYER"), str(2, L"墙线"), i16(70, 0), i16(62, 1), str(6, L"Continuous")});
  made(*d, {str(0, L"LINE"), str(8, L"墙线"), pt(10, 0.1, 1e-7), pt(11, 1.0 / 3, 2e10), xdata(), str(1001, L"ZYN"),
            str(1000, L"墙"), real(1040, 0.25), i16(1070, 7), str(1001, L"OTHER"), pt(1010, 1, 2, 3)});
  made(*d, {str(0, L"ARC"), pt(10, 5, 5), real(40, 2), real(50, 0.5), real(51, 3.0)});
  made(*d, {str(0, L"CIRCLE"), pt(10, -1, -2), real(40, 0.75), i16(62, 5)});
  made(*d, {str(0, L"LWPOLYLINE"), i16(70, 1), pt2(10, 0, 0), real(42, 0.41421356237309503), pt2(10, 4, 0),
            pt2(10, 4, 3), real(42, -1)});
  made(*d, {str(0, L"TEXT"), pt(10, 1, 1), real(40, 2.5), str(1, L"中文字 and ASCII"), real(50, 0.3)});
  made(*d, {str(0, L"POINT"), pt(10, 7, 8, 9)});
  made(*d, {str(0, L"TEXT"), pt(10, 0, 9), real(40, 1), str(1, L"tab\there ^caret\nline")});
  made(*d, {str(0, L"SOLID"), pt(10, 0, 0), pt(11, 1, 0), pt(12, 0, 1)});
  made(*d, {str(0, L"BLOCK"), str(2, L"门"), i16(70, 2), pt(10, 0, 0)});
  made(*d, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 0, 2)});
  made(*d, {str(0, L"ATTDEF"), pt(10, 0, 0), real(40, 1), str(1, L""), str(2, L"NO"), str(3, L"编号")});
  made(*d, {str(0, L"ENDBLK")});
  made(*d, {str(0, L"INSERT"), i16(66, 1), str(2, L"门"), pt(10, 10, 10), real(50, 1.5)});
  made(*d, {str(0, L"ATTRIB"), pt(10, 10, 10), real(40, 1), str(1, L"M1"), str(2, L"NO")});
  made(*d, {str(0, L"SEQEND")});
  made(*d, {str(0, L"POLYLINE"), i16(66, 1), i16(70, 8)});
  made(*d, {str(0, L"VERTEX"), pt(10, 0, 0, 0), i16(70, 32)});
  made(*d, {str(0, L"VERTEX"), pt(10, 1, 1, 1), i16(70, 32)});
  made(*d, {str(0, L"SEQEND")});
  return d;
}

using iotest::everything;

TEST(DxfRoundTrip, SavingAndLoadingGivesTheSameListsHandlesIncluded) {
  test::TempDir dir;
  auto original = sampleDrawing();
  std::string error;
  std::string path = (dir / "sample.dxf").string();
  ASSERT_TRUE(writeDxfFile(*original, path, kNoFaults, &error)) << error;
  auto loaded = readDxfFile(path, "GBK", &error);
  ASSERT_TRUE(loaded) << error;
  std::vector<Groups> before = everything(*original), after = everything(*loaded);
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]) << "list " << i;
  // New objects of the loaded drawing take handles above every handle of the file.
  db::Object* fresh = loaded->create(L"XRECORD", {});
  EXPECT_GE(fresh->handle(), original->handseed());
}

TEST(DxfRoundTrip, ChineseTextIsWrittenInTheDrawingsCodePage) {
  test::TempDir dir;
  auto d = sampleDrawing();
  std::string path = (dir / "cp.dxf").string();
  ASSERT_TRUE(writeDxfFile(*d, path, kNoFaults, nullptr));
  std::string bytes = test::readFile(path);
  // A new drawing's code page is the system one (GBK): 中 is D6 D0 there, not escaped.
  EXPECT_NE(bytes.find("ANSI_936"), std::string::npos);
  EXPECT_NE(bytes.find("\xD6\xD0\xCE\xC4"), std::string::npos);  // 中文
  EXPECT_EQ(bytes.find("\\U+"), std::string::npos);
}

std::string minimalDxf(const std::string& version, const std::string& codepage, const std::string& text) {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + version + "\n9\n$DWGCODEPAGE\n3\n" + codepage +
         "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n5\n2A\n8\n0\n10\n1\n20\n2\n30\n0\n40\n1\n1\n" + text +
         "\n0\nENDSEC\n0\nEOF\n";
}

std::wstring firstText(const db::Database& d) {
  db::Object* text = d.get(d.firstEntity());
  return text ? *text->find(1)->str() : L"";
}

TEST(DxfRead, TextIsDecodedByTheFilesVersionAndCodePage) {
  struct Case {
    const char* why;
    std::string file;
    std::wstring text;
  } cases[] = {
      {"before 2007 the code page: GBK bytes", minimalDxf("AC1015", "ANSI_936", "\xD6\xD0"), L"中"},
      {"before 2007 the code page: Latin-1 bytes", minimalDxf("AC1015", "ANSI_1252", "caf\xE9"), L"café"},
      {"from 2007 on UTF-8", minimalDxf("AC1021", "ANSI_1252", "\xE4\xB8\xAD"), L"中"},
      {"an escape for a character the code page lacks", minimalDxf("AC1015", "ANSI_1252", "\\U+4E2D!"), L"中!"},
      {"control characters and ^ as the caret pairs write them", minimalDxf("AC1015", "ANSI_1252", "a^Jb^I^ c"),
       L"a\nb\t^c"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.file);
    std::string error;
    auto d = readDxf(in, "GBK", &error);
    ASSERT_TRUE(d) << c.why << ": " << error;
    EXPECT_EQ(firstText(*d), c.text) << c.why;
    EXPECT_EQ(d->get(d->firstEntity())->handle(), 0x2Au) << c.why;  // the file's handle is kept
  }
}

TEST(DxfRead, BadInputGetsAMessageAndNoDrawing) {
  std::string good = minimalDxf("AC1015", "ANSI_936", "x");
  struct Case {
    const char* why;
    std::string file;
    const char* words;  // what the message must mention
  } cases[] = {
      {"empty file", "", "truncated"},
      {"cut in the middle", good.substr(0, good.size() / 2), "truncated"},
      {"only the closing EOF missing", good.substr(0, good.find("0\nEOF")), "without its closing \"0 EOF\""},
      {"only the closing EOF missing: the file is cut short", good.substr(0, good.find("0\nEOF")), "truncated"},
      {"UTF-16 with its byte-order mark", std::string("\xFF\xFE" "0\0\n\0", 6), "UTF-16"},
      {"UTF-16 without a byte-order mark", std::string("0\0\n\0S\0E\0C\0", 10), "UTF-16"},
      {"a group code that is not a number", "0\nSECTION\n2\nENTITIES\nabc\nLINE\n0\nENDSEC\n0\nEOF\n", "group code"},
      {"a coordinate that is not a number",
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.5x\n20\n0\n0\nENDSEC\n0\nEOF\n", "not a number"},
      {"a point without its y", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n11\n0\n0\nENDSEC\n0\nEOF\n", "y coordinate"},
      {"a binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "rest", "binary"},
      {"a DWG file", std::string("AC1015\0\0\0\0\0\x01", 12), "DWG"},
      {"a line far too long", "0\nSECTION\n2\n" + std::string(100000, 'A') + "\n0\nENDSEC\n0\nEOF\n", "longer"},
      {"a section that never ends", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n0\nEOF\n", "unexpected"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.file);
    std::string error;
    EXPECT_FALSE(readDxf(in, "GBK", &error)) << c.why;
    EXPECT_NE(error.find(c.words), std::string::npos) << c.why << ": " << error;
  }
}

TEST(DxfRead, MtextOfR2018ReadsItsOwnGroupsNotItsEmbeddedObjects) {
  // The text's direction is its rotation (50, radians); the embedded object after 101 has its own 10 and
  // 11 (its direction and insertion point), which are not the text's.
  std::string file =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nMTEXT\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n1\n20\n2\n30\n0\n40\n2.5\n71\n1\n"
      "1\nrotated\n50\n0.5\n101\nEmbedded Object\n70\n1\n10\n0.5\n20\n0.5\n30\n0\n11\n7\n21\n8\n31\n0\n"
      "40\n9\n0\nENDSEC\n0\nEOF\n";
  std::istringstream in(file);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  db::Object* mtext = d->byHandle(0x2A);
  ASSERT_NE(mtext, nullptr);
  EXPECT_EQ(mtext->find(11), nullptr) << "no direction of its own";
  EXPECT_EQ(mtext->point(10), (Point3{1, 2, 0}));
  EXPECT_DOUBLE_EQ(mtext->real(40), 2.5);  // not the embedded object's 9
  EXPECT_DOUBLE_EQ(mtext->angle(50), 0.5);  // MTEXT's rotation is in radians, in files too
  // A group set on it joins its own groups; the embedded object stays whole behind them.
  mtext->set(41, 20.0);
  EXPECT_DOUBLE_EQ(mtext->real(41), 20.0);
  const Groups& body = mtext->body();
  auto embedded = std::find_if(body.begin(), body.end(), [](const Group& g) { return g.code == 101; });
  ASSERT_NE(embedded, body.end());
  EXPECT_EQ(body.end() - embedded, 5) << "101, 70, 10, 11, 40";
}

TEST(DxfRead, AFolderGivenAsADrawingIsNamedAsOne) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "plans.dxf");
  std::string error;
  EXPECT_FALSE(readDxfFile((dir / "plans.dxf").string(), "GBK", &error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(DxfRead, EntitiesOfUnknownTypesComeBackAsTheyWere) {
  std::string file =
      "0\nSECTION\n2\nENTITIES\n0\nFANCYTHING\n5\n3F\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbFancy\n"
      "10\n1.25\n20\n2.5\n1\nsome text\n90\n123456\n40\n0.1\n40\n0.2\n0\nENDSEC\n0\nEOF\n";
  std::istringstream in(file);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  db::Object* thing = d->byHandle(0x3F);
  ASSERT_NE(thing, nullptr);
  EXPECT_TRUE(thing->isRaw());
  Groups expected = {str(100, L"AcDbEntity"), str(8, L"0"), str(100, L"AcDbFancy"), pt2(10, 1.25, 2.5),
                     str(1, L"some text"), Group(90, int32_t(123456)), real(40, 0.1), real(40, 0.2)};
  EXPECT_EQ(thing->body(), expected);  // in file order, repeated codes and all
  test::TempDir dir;
  ASSERT_TRUE(writeDxfFile(*d, (dir / "again.dxf").string(), kNoFaults, &error)) << error;
  auto again = readDxfFile((dir / "again.dxf").string(), "GBK", &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->byHandle(0x3F)->body(), expected);
}

TEST(DxfRoundTrip, APreviewPictureIsKeptAndSectionsR2000LacksAreNot) {
  std::string file =
      "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n3\n310\n0A0B0C\n0\nENDSEC\n"
      "0\nSECTION\n2\nACDSDATA\n70\n2\n0\nENDSEC\n0\nEOF\n";
  std::istringstream in(file);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  test::TempDir dir;
  ASSERT_TRUE(writeDxfFile(*d, (dir / "p.dxf").string(), kNoFaults, &error)) << error;
  std::string saved = test::readFile(dir / "p.dxf");
  EXPECT_NE(saved.find("THUMBNAILIMAGE\n 90\n3\n310\n0A0B0C\n"), std::string::npos);
  EXPECT_EQ(saved.find("ACDSDATA"), std::string::npos);  // a section of later versions
}

TEST(DxfWrite, AValueNoReaderCouldTakeBackFailsTheSave) {
  test::TempDir dir;
  auto path = dir.write("keep.dxf", "the old drawing");
  auto d = sampleDrawing();
  // entmake refuses such a text; one kept from elsewhere is caught when saving.
  EXPECT_EQ(db::entmake(*d, {str(0, L"TEXT"), pt(10, 0, 0), real(40, 1), str(1, std::wstring(2050, L'x'))}).outcome,
            db::EntityResult::Refused);
  db::Object* last = d->get(d->lastEntity());
  last->set(1, std::wstring(20000, L'x'));
  std::string error;
  EXPECT_FALSE(writeDxfFile(*d, path.string(), kNoFaults, &error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;
  EXPECT_EQ(test::readFile(path), "the old drawing");
}

TEST(DxfWrite, AFailedSaveLeavesTheOldFile) {
  test::TempDir dir;
  auto path = dir.write("keep.dxf", "the old drawing");
  auto d = sampleDrawing();
  for (int step = 0; step < 3; ++step) {
    platform::PlatformSettings settings;
    platform::ReplacementFaults& faults = settings.replacementFaults;
    if (step == 0) faults.failingWrite = 1;
    if (step == 1) faults.failFlush = true;
    if (step == 2) faults.failRename = true;
    std::string error;
    EXPECT_FALSE(writeDxfFile(*d, path.string(), settings, &error)) << step;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::readFile(path), "the old drawing") << step;
  }
  size_t files = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) (void)entry, ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

std::string python() { return ZYN_EZDXF_PYTHON; }
std::string peerScript() { return std::string(ZYN_SOURCE_DIR) + "/tests/host_io/ezdxf_peer.py"; }

TEST(DxfPeer, FilesEzdxfWritesLoadAndTheirUnmodelledEntitiesSurviveASave) {
  ASSERT_FALSE(python().empty()) << "no Python that imports ezdxf (install python3-ezdxf)";
  test::TempDir dir;
  ASSERT_EQ(std::system((python() + " " + peerScript() + " make " + dir.path().string()).c_str()), 0);
  for (const char* version : {"r2000", "r2010"}) {
    std::string in = (dir / (std::string(version) + ".dxf")).string();
    std::string out = (dir / (std::string(version) + "-saved.dxf")).string();
    std::string error;
    auto d = readDxfFile(in, "GBK", &error);
    ASSERT_TRUE(d) << version << ": " << error;
    ASSERT_TRUE(writeDxfFile(*d, out, kNoFaults, &error)) << error;
    EXPECT_EQ(std::system((python() + " " + peerScript() + " unchanged " + in + " " + out).c_str()), 0) << version;
  }
}

}  // namespace
}  // namespace zyn::io
