// The system-variable table: types and defaults, read-only and unknown names, letter case,
// type checks on set, text values, hooks, and the variables the table computes.
#include <gtest/gtest.h>

#include <string>

#include "acedads.h"
#include "acutads.h"
#include "api/host.h"
#include "editor/sysvars.h"
#include "platform/utf8.h"
#include "result_nodes.h"

namespace {

using zyn::test::longNode;
using zyn::test::realNode;
using zyn::test::shortNode;

resbuf pointRb(int type, double x, double y, double z) {
  resbuf rb{};
  rb.restype = static_cast<short>(type);
  rb.resval.rpoint[X] = x;
  rb.resval.rpoint[Y] = y;
  rb.resval.rpoint[Z] = z;
  return rb;
}
resbuf stringRb(const wchar_t* s) {
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<wchar_t*>(s);
  return rb;
}

// A reading as text, whatever the type, with the string freed: "5003:10", "5005:0", ...
std::string reading(zyn::SystemVariables& vars, const wchar_t* name) {
  resbuf rb{};
  if (vars.get(name, &rb) != RTNORM) return "RTERROR";
  std::string t = std::to_string(rb.restype) + ":";
  char buf[128];
  switch (rb.restype) {
    case RTSHORT: return t + std::to_string(rb.resval.rint);
    case RTLONG: return t + std::to_string(rb.resval.rlong);
    case RTREAL: std::snprintf(buf, sizeof buf, "%.10g", rb.resval.rreal); return t + buf;
    case RTPOINT:
    case RT3DPOINT:
      std::snprintf(buf, sizeof buf, "%.10g,%.10g,%.10g", rb.resval.rpoint[X], rb.resval.rpoint[Y], rb.resval.rpoint[Z]);
      return t + buf;
    case RTSTR: {
      t += zyn::toUtf8(rb.resval.rstring);
      acdbFree(rb.resval.rstring);
      return t;
    }
  }
  return t + "?";
}

class SystemVariablesTest : public ::testing::Test {
 protected:
  zyn::VariableSettings options;
  zyn::SystemVariables vars{options};
};

TEST_F(SystemVariablesTest, DefaultsOfANewDrawing) {
  struct Case {
    const wchar_t* name;
    const char* value;
    const char* reason;
  };
  const Case cases[] = {
      {L"aperture", "5003:10", "snap target box of 10 pixels, a short"},
      {L"pickbox", "5003:3", "pick box of 3 pixels"},
      {L"osmode", "5003:0", "no running snaps in a headless host"},
      {L"lunits", "5003:2", "decimal units"},
      {L"luprec", "5003:4", "four places"},
      {L"highlight", "5003:1", "selection highlighting on"},
      {L"regenmode", "5003:1", "automatic regeneration on"},
      {L"blipmode", "5003:0", "no blips"},
      {L"coords", "5003:1", "coordinates follow the cursor"},
      {L"snapmode", "5003:0", "snap off"},
      {L"orthomode", "5003:0", "ortho off"},
      {L"snapang", "5001:0", "an angle is a real"},
      {L"viewsize", "5001:9", "the template's limits are 9 high"},
      {L"viewctr", "5009:6,4.5,0", "the middle of the 12 x 9 limits, a 3D point"},
      {L"screensize", "5002:1024,768,0", "a 2D point in pixels (z 0)"},
      {L"vsmin", "5009:0,0,0", "the view window: 9 x 1024/768 = 12 wide around (6, 4.5)"},
      {L"vsmax", "5009:12,9,0", "its other corner"},
      {L"extmin", "5009:1e+20,1e+20,1e+20", "an empty drawing has inverted extents"},
      {L"extmax", "5009:-1e+20,-1e+20,-1e+20", "likewise"},
      {L"lastpoint", "5009:0,0,0", "a 3D point"},
      {L"clayer", "5005:0", "layer 0"},
      {L"cecolor", "5005:BYLAYER", "colour by layer, a string"},
      {L"textstyle", "5005:Standard", "the standard text style"},
      {L"dimscale", "5001:1", "dimension scale 1"},
      {L"ltscale", "5001:1", "linetype scale 1"},
      {L"ucsorg", "5009:0,0,0", "the world UCS"},
      {L"ucsxdir", "5009:1,0,0", "its X axis"},
      {L"ucsydir", "5009:0,1,0", "its Y axis"},
      {L"worlducs", "5003:1", "the UCS is the world"},
      {L"ucsname", "5005:", "no named UCS"},
      {L"target", "5009:0,0,0", "the view looks at the origin"},
      {L"viewdir", "5009:0,0,1", "from above"},
      {L"cmdecho", "5003:1", "commands echo"},
      {L"expert", "5003:0", "all questions asked"},
  };
  for (const Case& c : cases) EXPECT_EQ(reading(vars, c.name), c.value) << zyn::toUtf8(c.name) << ": " << c.reason;
}

TEST_F(SystemVariablesTest, UnknownNamesFail) {
  resbuf rb = shortNode(1);
  EXPECT_EQ(vars.get(L"nosuchvar", &rb), RTERROR);
  EXPECT_EQ(vars.set(L"nosuchvar", &rb), RTERROR);
  EXPECT_EQ(vars.get(L"", &rb), RTERROR);
  std::string error;
  EXPECT_FALSE(vars.setFromText("nosuchvar", "1", &error));
  EXPECT_NE(error.find("unknown system variable NOSUCHVAR"), std::string::npos) << error;
}

TEST_F(SystemVariablesTest, NamesIgnoreLetterCase) {
  resbuf v = shortNode(35);
  ASSERT_EQ(vars.set(L"OSMODE", &v), RTNORM);
  EXPECT_EQ(reading(vars, L"osmode"), "5003:35");
  EXPECT_EQ(reading(vars, L"OsMode"), "5003:35");
  EXPECT_EQ(vars.info(L"Clayer")->name, L"CLAYER");
}

TEST_F(SystemVariablesTest, ReadOnlyVariablesRefuseSet) {
  resbuf real = realNode(20.0);
  resbuf pt = pointRb(RTPOINT, 800, 600, 0);
  resbuf str = stringRb(L"C:\\X");
  EXPECT_EQ(vars.set(L"viewsize", &real), RTERROR);
  EXPECT_EQ(vars.set(L"cdate", &real), RTERROR);
  EXPECT_EQ(vars.set(L"screensize", &pt), RTERROR);
  EXPECT_EQ(vars.set(L"acadprefix", &str), RTERROR);
  EXPECT_EQ(vars.set(L"dwgprefix", &str), RTERROR);
  EXPECT_EQ(reading(vars, L"viewsize"), "5001:9") << "unchanged";
  std::string error;
  EXPECT_FALSE(vars.setFromText("screensize", "800,600", &error));
  EXPECT_NE(error.find("SCREENSIZE is read-only"), std::string::npos) << error;
}

TEST_F(SystemVariablesTest, SetChecksTypesAndRanges) {
  struct Case {
    const wchar_t* name;
    resbuf value;
    int status;
    const char* after;  // the reading after the call
    const char* reason;
  };
  const Case cases[] = {
      {L"osmode", shortNode(33), RTNORM, "5003:33", "a short takes RTSHORT"},
      {L"osmode", longNode(7), RTNORM, "5003:7", "and RTLONG in its range"},
      {L"osmode", longNode(70000), RTERROR, "5003:7", "but not beyond 16 bits"},
      {L"osmode", realNode(1.0), RTERROR, "5003:7", "a real is no short"},
      {L"osmode", stringRb(L"1"), RTERROR, "5003:7", "nor is a string"},
      {L"lunits", shortNode(6), RTERROR, "5003:2", "unit modes are 1 to 5"},
      {L"lunits", shortNode(4), RTNORM, "5003:4", "architectural"},
      {L"luprec", shortNode(9), RTERROR, "5003:4", "precision 0 to 8"},
      {L"aperture", shortNode(0), RTERROR, "5003:10", "an aperture of at least one pixel"},
      {L"highlight", shortNode(2), RTERROR, "5003:1", "an on/off switch"},
      {L"snapang", realNode(0.5), RTNORM, "5001:0.5", "a real takes RTREAL"},
      {L"snapang", shortNode(1), RTNORM, "5001:1", "and an integer, as a real"},
      {L"snapang", stringRb(L"0.5"), RTERROR, "5001:1", "not a string"},
      {L"lastpoint", pointRb(RT3DPOINT, 1, 2, 3), RTNORM, "5009:1,2,3", "a 3D point takes RT3DPOINT"},
      {L"lastpoint", pointRb(RTPOINT, 4, 5, 99), RTNORM, "5009:4,5,0", "and a 2D point, at z 0"},
      {L"lastpoint", realNode(1.0), RTERROR, "5009:4,5,0", "not a number"},
      {L"limmax", pointRb(RT3DPOINT, 420, 297, 7), RTNORM, "5002:420,297,0", "a 2D point drops z"},
      {L"clayer", stringRb(L"墙线"), RTNORM, "5005:墙线", "a string takes RTSTR, wide text kept"},
      {L"clayer", shortNode(1), RTERROR, "5005:墙线", "not a number"},
      {L"cecolor", stringRb(L"1"), RTNORM, "5005:1", "a colour as a string"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vars.set(c.name, &c.value), c.status) << zyn::toUtf8(c.name) << ": " << c.reason;
    EXPECT_EQ(reading(vars, c.name), c.after) << zyn::toUtf8(c.name) << ": " << c.reason;
  }
  EXPECT_EQ(vars.set(L"osmode", nullptr), RTERROR);
  resbuf nullString = stringRb(nullptr);
  EXPECT_EQ(vars.set(L"clayer", &nullString), RTERROR);
}

TEST_F(SystemVariablesTest, StringResultsAreHostStrings) {
  const AcutAllocCounts before = acutLiveAllocations();
  resbuf rb{};
  ASSERT_EQ(vars.get(L"textstyle", &rb), RTNORM);
  EXPECT_EQ(acutLiveAllocations().strings, before.strings + 1) << "the caller owns one new string";
  acdbFree(rb.resval.rstring);
  EXPECT_EQ(acutLiveAllocations().strings, before.strings);
}

TEST_F(SystemVariablesTest, TextValuesForTheCommandLine) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
    const char* after;
    const char* message;  // part of the error
  };
  const Case cases[] = {
      {"osmode", "35", true, "5003:35", ""},
      {"osmode", " 36 ", true, "5003:36", ""},
      {"osmode", "abc", false, "5003:36", "OSMODE takes an integer from 0 to 32767, not \"abc\""},
      {"lunits", "9", false, "5003:2", "LUNITS takes an integer from 1 to 5"},
      {"snapang", "0.25", true, "5001:0.25", ""},
      {"snapang", "1e400", false, "5001:0.25", "SNAPANG takes a number"},
      {"lastpoint", "1,2,3", true, "5009:1,2,3", ""},
      {"lastpoint", "4,5", true, "5009:4,5,0", ""},
      {"lastpoint", "4", false, "5009:4,5,0", "LASTPOINT takes a point x,y or x,y,z"},
      {"limmax", "1,2,3", false, "5002:12,9,0", "LIMMAX takes a point x,y"},
      {"clayer", "墙线", true, "5005:墙线", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(vars.setFromText(c.name, c.text, &error), c.ok) << c.name << "=" << c.text;
    EXPECT_EQ(reading(vars, zyn::fromUtf8(c.name).c_str()), c.after) << c.name << "=" << c.text;
    if (!c.ok) {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

TEST_F(SystemVariablesTest, HooksComputeAndGuardValues) {
  ASSERT_TRUE(vars.setHooks(L"extmin", {[] { return zyn::VarValue(zyn::VarPoint{1, 2, 3}); }, nullptr}));
  EXPECT_EQ(reading(vars, L"extmin"), "5009:1,2,3") << "the getter gives the value";

  std::wstring seen;
  ASSERT_TRUE(vars.setHooks(L"clayer", {nullptr, [&](const zyn::VarValue& v, std::string* why) {
                                          seen = std::get<std::wstring>(v);
                                          if (seen == L"NOSUCH") {
                                            *why = "no such layer";
                                            return false;
                                          }
                                          return true;
                                        }}));
  resbuf good = stringRb(L"WALL"), bad = stringRb(L"NOSUCH");
  EXPECT_EQ(vars.set(L"clayer", &good), RTNORM);
  EXPECT_EQ(reading(vars, L"clayer"), "5005:WALL") << "an accepted value is kept";
  EXPECT_EQ(vars.set(L"clayer", &bad), RTERROR);
  EXPECT_EQ(seen, L"NOSUCH");
  EXPECT_EQ(reading(vars, L"clayer"), "5005:WALL") << "a refused value changes nothing";
  std::string error;
  EXPECT_FALSE(vars.setFromText("clayer", "NOSUCH", &error));
  EXPECT_NE(error.find("no such layer"), std::string::npos) << error;

  // A getter that answers with the wrong type fails the reading instead of handing it out.
  ASSERT_TRUE(vars.setHooks(L"viewsize", {[] { return zyn::VarValue(short{3}); }, nullptr}));
  EXPECT_EQ(reading(vars, L"viewsize"), "RTERROR");
  EXPECT_FALSE(vars.setHooks(L"nosuchvar", {}));
}

TEST_F(SystemVariablesTest, StoreBypassesReadOnlyButNotTypes) {
  EXPECT_TRUE(vars.store(L"viewsize", 20.0));
  EXPECT_EQ(reading(vars, L"viewsize"), "5001:20");
  // The virtual screen follows the view: 20 high, 20 x 1024/768 = 26.67 wide, around (6, 4.5).
  resbuf rb{};
  ASSERT_EQ(vars.get(L"vsmin", &rb), RTNORM);
  EXPECT_NEAR(rb.resval.rpoint[X], 6 - 40.0 / 3, 1e-9);
  EXPECT_NEAR(rb.resval.rpoint[Y], 4.5 - 10, 1e-9);
  EXPECT_FALSE(vars.store(L"viewsize", zyn::VarValue(std::wstring(L"20")))) << "wrong type";
  EXPECT_FALSE(vars.store(L"nosuchvar", 1.0));
}

// A handle, found once by a name in any case, reads and stores as the name itself does: the
// type check, a 2D point's z of 0, a hook's value; an unknown name gives an empty handle.
TEST_F(SystemVariablesTest, AHandleReadsAndStoresAsTheNameDoes) {
  const zyn::SystemVariables::Handle last = vars.handle(L"LastPoint");
  ASSERT_TRUE(last);
  EXPECT_TRUE(vars.store(last, zyn::VarValue(zyn::VarPoint{1, 2, 3})));
  EXPECT_EQ(reading(vars, L"lastpoint"), "5009:1,2,3");
  EXPECT_FALSE(vars.store(last, zyn::VarValue(2.0))) << "a real is no point";
  EXPECT_EQ(reading(vars, L"lastpoint"), "5009:1,2,3") << "and changes nothing";

  const zyn::SystemVariables::Handle limits = vars.handle(L"limmin");
  EXPECT_TRUE(vars.store(limits, zyn::VarValue(zyn::VarPoint{4, 5, 6})));
  EXPECT_EQ(reading(vars, L"limmin"), "5002:4,5,0") << "a 2D point keeps no z";
  ASSERT_TRUE(vars.value(limits));
  EXPECT_EQ(std::get<zyn::VarPoint>(*vars.value(limits)), (zyn::VarPoint{4, 5, 0}));

  ASSERT_TRUE(vars.setHooks(L"extmin", {[] { return zyn::VarValue(zyn::VarPoint{7, 8, 9}); }, nullptr}));
  const std::optional<zyn::VarValue> hooked = vars.value(vars.handle(L"extmin"));
  ASSERT_TRUE(hooked);
  EXPECT_EQ(std::get<zyn::VarPoint>(*hooked), (zyn::VarPoint{7, 8, 9})) << "the getter gives the value";

  const zyn::SystemVariables::Handle none = vars.handle(L"nosuchvar");
  EXPECT_FALSE(none);
  EXPECT_FALSE(vars.value(none));
  EXPECT_FALSE(vars.store(none, zyn::VarValue(1.0)));
}

TEST(SystemVariablesSupportPath, AcadprefixListsEntriesInWindowsForm) {
  zyn::VariableSettings options;
  options.support = {"C:\\R\\sys", "/x/R/sys", "C:/R/lisp"};
  zyn::SystemVariables vars(options);
  // A Windows entry stays as written (its slashes become backslashes); a path of this machine
  // without a drive of its own is on Z:; every entry is followed by ";", none gets a backslash.
  EXPECT_EQ(reading(vars, L"acadprefix"), "5005:C:\\R\\sys;Z:\\x\\R\\sys;C:\\R\\lisp;");
}

TEST(SystemVariablesSupportPath, AMappedDriveNamesTheEntry) {
  zyn::VariableSettings options;
  options.drives = {{'D', "/x"}};
  options.support = {"/x/R/sys"};
  zyn::SystemVariables vars(options);
  EXPECT_EQ(reading(vars, L"acadprefix"), "5005:D:\\R\\sys;");
}

TEST(SystemVariablesThroughTheHost, AcedGetVarAndSetVarReachTheCurrentHost) {
  zyn::HostOptions options;
  options.echoToStreams = false;
  options.setVars = {{"osmode", "7"}};
  zyn::Host host(options);
  resbuf rb{};
  ASSERT_EQ(acedGetVar(L"OSMODE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  EXPECT_EQ(rb.resval.rint, 7) << "--set applied at start";
  resbuf v = shortNode(39);
  EXPECT_EQ(acedSetVar(L"osmode", &v), RTNORM);
  EXPECT_EQ(reading(host.sysvars(), L"osmode"), "5003:39");
  EXPECT_EQ(acedGetVar(L"nosuchvar", &rb), RTERROR);
  EXPECT_EQ(acedGetVar(nullptr, &rb), RTERROR);
}

}  // namespace
