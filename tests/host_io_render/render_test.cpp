// Pictures written with cairo and the render command: formats, fitting, exit statuses and
// messages, and outputs left alone when a run fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "db/database.h"
#include "db/entity_data.h"
#include "file_builders.h"
#include "io/aci_colours.h"
#include "io/dxf_file.h"
#include "io/picture.h"
#include "io/picture_writer.h"
#include "io/render.h"
#include "platform/codepage.h"
#include "platform/platform_settings.h"
#include "test_support.h"

namespace zyn::io {
namespace {

using test::Bytes;
using test::SlideBuilder;

TEST(AciColours, NamedColoursGreysAndTheForeground) {
  struct Case {
    int index;
    Rgb rgb;
    const char* why;
  };
  std::vector<Case> cases = {
      {1, {255, 0, 0}, "red"},         {2, {255, 255, 0}, "yellow"}, {3, {0, 255, 0}, "green"},
      {4, {0, 255, 255}, "cyan"},      {5, {0, 0, 255}, "blue"},     {6, {255, 0, 255}, "magenta"},
      {7, {0, 0, 0}, "the foreground, black on the white background"},
      {8, {128, 128, 128}, "dark grey"}, {9, {192, 192, 192}, "light grey"},
      {250, {51, 51, 51}, "the darkest of the six greys"}, {255, {255, 255, 255}, "white"},
      {0, {0, 0, 0}, "unresolved by-block draws as the foreground"},
      {256, {0, 0, 0}, "unresolved by-layer draws as the foreground"},
  };
  for (const Case& c : cases) EXPECT_EQ(aciColour(c.index), c.rgb) << c.index << ": " << c.why;
  // Index 10 starts the hue shades at pure red; 11 is its pale form.
  EXPECT_EQ(aciColour(10), (Rgb{255, 0, 0}));
  EXPECT_EQ(aciColour(11).r, 255);
  EXPECT_GT(aciColour(11).g, 100);
}

TEST(PictureExtents, ArcsCountTheirFarthestPoints) {
  Picture p;
  Primitive half;  // a half circle from (0,0) to (2,0), counter-clockwise: it dips to y = -1
  half.vertices = {{0, 0, 1.0}, {2, 0, 0}};
  p.primitives.push_back(half);
  auto box = primitiveExtents(p.primitives);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->minY, -1, 1e-12);
  EXPECT_NEAR(box->maxY, 0, 1e-12);
  EXPECT_NEAR(box->maxX, 2, 1e-12);
  // One point still shows an area around it; nothing shows the unit square.
  Picture dot;
  dot.addLine(5, 5, 5, 5, 7, "LINE");
  PictureBox a = pictureArea(dot);
  EXPECT_GT(a.width(), 0);
  EXPECT_LT(a.minX, 5);
  EXPECT_GT(a.maxX, 5);
  EXPECT_EQ(pictureArea(Picture{}).width(), 1.0);
}

TEST(PictureWriter, EachFormatByItsExtension) {
  EXPECT_EQ(pictureFormatFor("a.PNG"), PictureFormat::Png);
  EXPECT_EQ(pictureFormatFor("dir.x/a.svg"), PictureFormat::Svg);
  EXPECT_EQ(pictureFormatFor("a.pdf"), PictureFormat::Pdf);
  EXPECT_FALSE(pictureFormatFor("a.jpg"));
  EXPECT_FALSE(pictureFormatFor("png"));
  Picture p;
  p.addLine(0, 0, 10, 5, 1, "LINE");
  struct Case {
    PictureFormat format;
    std::string magic;
  } cases[] = {{PictureFormat::Png, "\x89PNG"}, {PictureFormat::Svg, "<?xml"}, {PictureFormat::Pdf, "%PDF"}};
  for (const Case& c : cases) {
    std::string bytes, error;
    ASSERT_TRUE(encodePicture(p, c.format, bytes, &error)) << error;
    EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic);
  }
}

TEST(PictureWriter, CoordinatesBeyondMeasureStillGiveAPicture) {
  Picture p;
  p.addLine(-1e308, 0, 1e308, 0, 1, "LINE");  // extents wider than a double holds
  p.addLine(0, 0, std::nan(""), 1, 1, "LINE");
  std::string bytes, error;
  EXPECT_TRUE(encodePicture(p, PictureFormat::Png, bytes, &error)) << error;
}

TEST(PictureWriter, FailedWriteLeavesTheFileAsItWas) {
  test::TempDir dir;
  auto target = dir.write("old.png", "old picture");
  Picture p;
  p.addLine(0, 0, 1, 1, 7, "LINE");
  platform::PlatformSettings settings;
  settings.replacementFaults.failRename = true;
  std::string error;
  bool ok = writePicture(p, target.string(), settings, &error);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("old.png"), std::string::npos);
  EXPECT_EQ(test::readFile(target), "old picture");
  EXPECT_FALSE(writePicture(p, (dir / "no-such-folder" / "x.png").string(), platform::PlatformSettings{}, &error));
}

class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override { host_ = std::make_unique<Host>(test::quietOptions()); }
  int render(const std::string& in, const std::string& out) {
    err_.str("");
    return renderCommand(in, out, host_->platformSettings(), err_);
  }
  std::string messages() const { return err_.str(); }
  test::TempDir dir_;
  std::unique_ptr<Host> host_;
  std::ostringstream err_;
};

TEST_F(RenderCommand, SlideAndLibrarySlide) {
  Bytes slide = SlideBuilder().vector(0, 0, 100, 100).end().bytes();
  auto sld = dir_.write("one.sld", test::asString(slide));
  auto slb = dir_.write("lib.slb", test::asString(test::slideLibrary({{"ONE", slide}})));
  EXPECT_EQ(render(sld.string(), (dir_ / "one.png").string()), 0) << messages();
  EXPECT_EQ(test::readFile(dir_ / "one.png").substr(1, 3), "PNG");
  EXPECT_EQ(render(slb.string() + ":one", (dir_ / "one.svg").string()), 0) << messages();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "one.svg"));
  EXPECT_TRUE(messages().empty());
  // A library's names are in the system code page; the command line gives UTF-8.
  auto cn = dir_.write("cn.slb", test::asString(test::slideLibrary({{platform::toNarrow(L"\u95E8", "GBK"), slide}})));
  EXPECT_EQ(render(cn.string() + ":\xE9\x97\xA8", (dir_ / "cn.png").string()), 0) << messages();
  EXPECT_EQ(render(cn.string() + ":X", (dir_ / "cn.png").string()), 2);
  EXPECT_NE(messages().find("its slides: \xE9\x97\xA8"), std::string::npos) << messages();
}

TEST_F(RenderCommand, InputsThatCannotBeDrawnSayWhyAndWriteNothing) {
  auto garbage = dir_.write("bad.sld", "this is not a slide at all, not even close");
  auto slb = dir_.write("lib.slb", test::asString(test::slideLibrary({{"ONE", SlideBuilder().end().bytes()}})));
  auto out = (dir_ / "out.png").string();
  struct Case {
    std::string in, out, message;
  } cases[] = {
      {garbage.string(), out, "not a slide"},
      {(dir_ / "missing.sld").string(), out, "cannot read"},
      {slb.string(), out, ":NAME"},
      {slb.string() + ":TWO", out, "its slides: ONE"},
      {garbage.string(), (dir_ / "out.jpg").string(), ".png, .svg or .pdf"},
      {(dir_ / "missing.dxf").string(), out, "missing.dxf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(render(c.in, c.out), 2);
    EXPECT_NE(messages().find(c.message), std::string::npos) << messages();
    EXPECT_FALSE(std::filesystem::exists(c.out));
  }
}

TEST_F(RenderCommand, DamagedSlideGivesAPictureOfWhatWasReadAndAMessage) {
  Bytes slide = SlideBuilder().vector(0, 0, 100, 100).vector(5, 5, 6, 6).end().bytes();
  slide.resize(slide.size() - 5);
  auto sld = dir_.write("cut.sld", test::asString(slide));
  auto out = dir_ / "cut.png";
  EXPECT_EQ(render(sld.string(), out.string()), 1);
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_NE(messages().find("ends inside a record"), std::string::npos) << messages();
  Picture p;
  ASSERT_TRUE(loadSlidePicture(sld.string(), host_->platformSettings(), p, nullptr));
  EXPECT_EQ(p.primitives.size(), 1u);  // the first vector, read before the damage
}

TEST_F(RenderCommand, DrawingFromADxfFile) {
  db::Database db;
  auto made = db::entmake(db, {{0, std::wstring(L"LINE")}, {10, db::Point3{0, 0, 0}}, {11, db::Point3{10, 0, 0}}});
  ASSERT_TRUE(made.ok());
  std::string error;
  auto dxf = (dir_ / "d.dxf").string();
  ASSERT_TRUE(writeDxfFile(db, dxf, host_->platformSettings(), &error)) << error;
  EXPECT_EQ(render(dxf, (dir_ / "d.pdf").string()), 0) << messages();
  EXPECT_EQ(test::readFile(dir_ / "d.pdf").substr(0, 4), "%PDF");

  auto broken = dir_.write("broken.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
  EXPECT_EQ(render(broken.string(), (dir_ / "b.png").string()), 2);
  EXPECT_FALSE(messages().empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "b.png"));
}

TEST_F(RenderCommand, ACircleTooLargeToDrawIsNamedAndTheRestDrawn) {
  // A radius near the largest double: its picture would need more steps than can be taken.
  db::Database db;
  ASSERT_TRUE(db::entmake(db, {{0, std::wstring(L"CIRCLE")}, {10, db::Point3{0, 0, 0}}, {40, 1e308}}).ok());
  ASSERT_TRUE(db::entmake(db, {{0, std::wstring(L"LINE")}, {10, db::Point3{0, 0, 0}}, {11, db::Point3{10, 0, 0}}}).ok());
  std::string error;
  auto dxf = (dir_ / "huge.dxf").string();
  ASSERT_TRUE(writeDxfFile(db, dxf, host_->platformSettings(), &error)) << error;
  EXPECT_EQ(render(dxf, (dir_ / "huge.png").string()), 1);  // written, with a problem told
  EXPECT_NE(messages().find("CIRCLE too large to draw"), std::string::npos) << messages();
  EXPECT_EQ(test::readFile(dir_ / "huge.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace zyn::io

namespace zyn::io {
namespace {

// zyn3 itself, as a person runs it: the exit status and what it wrote.
int runZyn3(const std::string& args, std::string* errors) {
  test::TempDir dir;
  std::string cmd = std::string(ZYN3_PATH) + " " + args + " 2>" + (dir / "err").string() + " >/dev/null";
  int status = std::system(cmd.c_str());
  if (errors) *errors = test::readFile(dir / "err");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Zyn3Render, EachFixtureSlideAndTheDrawingAfterARun) {
  ZYN_REQUIRE_FIXTURES();
  test::TempDir dir;
  std::string slides = (test::fixturesDir() / "slides").string();
  for (std::string in : {slides + "/slide_up.sld", slides + "/slide_dn.sld", slides + "/mylib.slb:SLIDE1",
                         slides + "/mylib.slb:slide2"}) {
    std::string errors;
    EXPECT_EQ(runZyn3("render " + in + " " + (dir / "s.png").string(), &errors), 0) << in << ": " << errors;
    EXPECT_EQ(test::readFile(dir / "s.png").substr(1, 3), "PNG");
    std::filesystem::remove(dir / "s.png");
  }
  std::string errors;
  std::string line = "'(entmake (list (cons 0 \"LINE\") (list 10 0.0 0.0 0.0) (list 11 5.0 5.0 0.0)))'";
  EXPECT_EQ(runZyn3("--png " + (dir / "d.svg").string() + " eval " + line, &errors), 0) << errors;
  EXPECT_NE(test::readFile(dir / "d.svg").find("<svg"), std::string::npos);
  // A failed run writes no picture.
  EXPECT_NE(runZyn3("--png " + (dir / "e.png").string() + " eval '(car 1)'", &errors), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "e.png"));
}

}  // namespace
}  // namespace zyn::io
