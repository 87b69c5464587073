// What other programs write that this host's own files never hold, each in a small drawing of
// its own: the drawing loads, and what the file holds in another form is read as meant.
#include <gtest/gtest.h>

#include <sstream>

#include "db/database.h"
#include "io/dxf_file.h"
#include "platform/platform_settings.h"
#include "test_support.h"

namespace zyn::io {
namespace {

// libdxfrw writes the dimension style's text style (340) by its name, and its leader arrow
// block (341) empty, where references belong.
const char* kStyleByName =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nSTYLE\n5\n3\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nSTYLE\n5\n30\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nStandard\n70\n0\n40\n0\n"
    "41\n1\n50\n0\n71\n0\n42\n2.5\n3\ntxt\n4\n\n0\nENDTAB\n"
    "0\nTABLE\n2\nDIMSTYLE\n5\nA\n100\nAcDbSymbolTable\n70\n1\n100\nAcDbDimStyleTable\n71\n1\n"
    "0\nDIMSTYLE\n105\n40\n100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n2\nStandard\n70\n0\n"
    "340\nStandard\n341\n\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n50\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n"
    "10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n";

TEST(DxfOtherWriters, ADimensionStylesTextStyleByNameIsThatStyleAndAnEmptyReferenceNothing) {
  std::istringstream in(kStyleByName);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;  // it was refused: "Standard" is not a handle
  db::Object* style = d->get(d->findRecord(db::TableKind::DimStyle, L"Standard"));
  ASSERT_NE(style, nullptr);
  // 340 names the text style Standard, whose handle is 30.
  ASSERT_NE(style->find(340), nullptr);
  EXPECT_EQ(style->find(340)->handle(), 0x30u);
  // 341 holds nothing: kept as a reference to nothing, or left out.
  if (const db::Group* arrow = style->find(341)) {
    EXPECT_EQ(arrow->handle(), 0u);
  }
  EXPECT_FALSE(d->firstEntity().isNull());  // the rest of the drawing is there
}

// A name that is no record's points nowhere.
TEST(DxfOtherWriters, ADimensionStylesTextStyleOfAMissingNamePointsNowhere) {
  std::string file = kStyleByName;
  const std::string byName = "340\nStandard";
  file.replace(file.find(byName), byName.size(), "340\nNoSuchOne");
  std::istringstream in(file);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  db::Object* style = d->get(d->findRecord(db::TableKind::DimStyle, L"Standard"));
  ASSERT_NE(style, nullptr);
  if (const db::Group* text = style->find(340)) {
    EXPECT_EQ(text->handle(), 0u);
  }
}

// A TrueType style as other programs write it: the font's family and flags in the ACAD xdata of
// the record, the font file's name beside them (or none).
const char* kStyleWithFamily =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nAPPID\n5\n9\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nAPPID\n5\n12\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nACAD\n70\n0\n0\nENDTAB\n"
    "0\nTABLE\n2\nSTYLE\n5\n3\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nSTYLE\n5\n30\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nSERIF\n70\n0\n40\n0\n"
    "41\n1\n50\n0\n71\n0\n42\n2.5\n3\n\n4\n\n1001\nACAD\n1000\nDejaVu Serif\n1071\n34\n0\nENDTAB\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(DxfOtherWriters, TheFamilyOfATrueTypeStyleIsKeptInItsXdata) {
  std::istringstream in(kStyleWithFamily);
  std::string error;
  auto d = readDxf(in, "GBK", &error);
  ASSERT_TRUE(d) << error;
  test::TempDir dir;
  const std::string saved = (dir / "saved.dxf").string();
  ASSERT_TRUE(writeDxfFile(*d, saved, platform::PlatformSettings{}, DxfVersion::R2018, nullptr, &error)) << error;
  auto again = readDxfFile(saved, "GBK", &error);
  ASSERT_TRUE(again) << error;
  for (const db::Database* drawing : {d.get(), again.get()}) {
    const db::Object* style = drawing->get(drawing->findRecord(db::TableKind::TextStyle, L"SERIF"));
    ASSERT_NE(style, nullptr);
    const db::XdataApp* acad = style->findXdata(L"ACAD");
    ASSERT_NE(acad, nullptr);
    ASSERT_EQ(acad->groups.size(), 2u);
    EXPECT_EQ(*acad->groups[0].str(), L"DejaVu Serif");
    EXPECT_EQ(acad->groups[1].integer(), 34);
  }
}

}  // namespace
}  // namespace zyn::io
