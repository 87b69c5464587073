// A drawing built by a LISP program with entmake, entmod and entdel, saved as DXF: ezdxf reads
// the same drawing back, and loading the file again gives the same entity data.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "db/database.h"
#include "db/entity_data.h"
#include "api/drawing_files.h"
#include "database_contents.h"
#include "test_support.h"

namespace zyn {
namespace {

std::vector<std::string> quoted(const std::string& printed) {
  std::vector<std::string> out;
  std::regex string("\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(printed.begin(), printed.end(), string); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

using iotest::everything;

TEST(LispDrawing, WhatEntmakeBuiltIsWhatEzdxfReadsAndWhatLoadsAgain) {
  test::ModuleHost h(test::quietOptions(), false);
  std::string script = test::readFile(std::string(ZYN_SOURCE_DIR) + "/tests/host_io/build_drawing.lsp");
  EvalResult r = h->eval(std::string_view(script));
  ASSERT_TRUE(r.ok) << r.error;
  // The program's last value: the block name entmake gave at ENDBLK, the refused entmod of the
  // erased point (nil), and the handles of the entities checked below.
  const std::string& last = r.values.back();
  EXPECT_NE(last.find(" nil "), std::string::npos) << last;
  std::vector<std::string> values = quoted(last);
  ASSERT_EQ(values.size(), 5u) << last;
  EXPECT_EQ(values[0], "门");
  const std::string &wall = values[1], &wall2 = values[2], &hole = values[3], &room = values[4];

  test::TempDir dir;
  std::string path = (dir / "built.dxf").string();
  std::string error;
  ASSERT_TRUE(saveDxf(h.host(), path, &error)) << error;

  // What another program must find: the script's entities less the deleted point, its layers
  // and colours, the block with its attribute, the changed texts and the xdata as attached.
  std::string expectations = R"({
    "modelspace": ["LINE", "LINE", "ARC", "CIRCLE", "LWPOLYLINE", "TEXT", "TEXT", "SOLID", "INSERT"],
    "layers": {"墙线": {"color": 1}, "门窗": {"color": 4}},
    "blocks": {"门": ["LINE", "ARC", "ATTDEF"]},
    "texts": ["客厅 改", "卧室 A"],
    "attribs": [{"block": "门", "tag": "NO", "value": "M-1"}],
    "xdata": [
      {"handle": ")" + wall + R"(", "app": "ZYN_A", "tags": [[1000, "外墙"], [1070, 240]]},
      {"handle": ")" + wall + R"(", "app": "ZYN_B", "tags": [[1040, 2.5], [1010, [1.0, 2.0, 3.0]]]}],
    "geometry": [
      {"handle": ")" + wall2 + R"(", "attribs": {"end": [100.0, 30.0, 0.0], "layer": "墙线"}},
      {"handle": ")" + hole + R"(", "attribs": {"layer": "门窗", "radius": 5.0}},
      {"handle": ")" + room + R"(", "attribs": {"flags": 1}, "bulges": [1.0, 0.0, -0.5]}]
  })";
  std::string expectFile = (dir / "expect.json").string();
  std::ofstream(expectFile) << expectations;
  ASSERT_FALSE(std::string(ZYN_EZDXF_PYTHON).empty()) << "no Python that imports ezdxf (install python3-ezdxf)";
  std::string command = std::string(ZYN_EZDXF_PYTHON) + " " + ZYN_SOURCE_DIR + "/tests/host_io/ezdxf_peer.py expect " +
                        path + " " + expectFile;
  EXPECT_EQ(std::system(command.c_str()), 0);

  std::vector<db::Groups> before = everything(h->database());
  ASSERT_TRUE(loadDxf(h.host(), path, &error)) << error;
  std::vector<db::Groups> after = everything(h->database());
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]) << "list " << i;
  // The loaded drawing is the host's now: LISP sees its entities by their handles.
  EXPECT_EQ(h.eval1("(cdr (assoc 1 (entget (handent \"" + wall2 + "\"))))"), "nil");
  EXPECT_EQ(h.eval1("(cdr (assoc 11 (entget (handent \"" + wall2 + "\"))))"), "(100.0 30.0 0.0)");
}

TEST(LispDrawing, ANewDrawingStartsWithAFreshDatabase) {
  test::ModuleHost h(test::quietOptions(), false);
  ASSERT_EQ(h.eval1("(entmake '((0 . \"LINE\") (10 0 0 0) (11 1 1 0)))") != "nil", true);
  ASSERT_NE(h.eval1("(entlast)"), "nil");
  h->newDrawing();
  EXPECT_EQ(h.eval1("(entlast)"), "nil");
  EXPECT_EQ(h.eval1("(tblsearch \"layer\" \"0\")"), "((0 . \"LAYER\") (2 . \"0\") (70 . 0) (62 . 7) (6 . \"Continuous\"))");
}

TEST(LispDrawing, BadInputFromLispGetsTheHostsAnswers) {
  test::ModuleHost h(test::quietOptions(), false);
  struct Case {
    const char* expr;
    const char* result;
    const char* why;
  } cases[] = {
      {"(entmake '((0 . \"VERTEX\") (10 0 0 0)))", "nil", "a vertex without its polyline"},
      {"(tblsearch \"nosuchtable\" \"x\")", "nil", "a table that does not exist"},
      {"(handent \"ZZZ\")", "nil", "a handle that is not hexadecimal"},
      {"(regapp \"a<b\")", "nil", "an application name with a forbidden character"},
  };
  for (const Case& c : cases) EXPECT_EQ(h.eval1(c.expr), c.result) << c.why;
}

TEST(LispDrawing, TableFunctionsGiveTheShortFormAndEntgetTheWholeRecord) {
  test::ModuleHost h(test::quietOptions(), false);
  h.eval1("(entmake '((0 . \"LAYER\") (2 . \"A\") (70 . 0) (62 . -2) (6 . \"Continuous\")))");
  // tblnext walks the layers in table order from the first with rewind.
  EXPECT_EQ(h.eval1("(cdr (assoc 2 (tblnext \"LAYER\" T)))"), "\"0\"");
  EXPECT_EQ(h.eval1("(tblnext \"layer\")"), "((0 . \"LAYER\") (2 . \"A\") (70 . 0) (62 . -2) (6 . \"Continuous\"))");
  EXPECT_EQ(h.eval1("(tblnext \"layer\")"), "nil");
  // tblsearch with setnext makes tblnext go on after the record found.
  h.eval1("(tblsearch \"layer\" \"0\" T)");
  EXPECT_EQ(h.eval1("(cdr (assoc 2 (tblnext \"layer\")))"), "\"A\"");
  // entget of tblobjname: the whole record, with its subclass markers.
  EXPECT_EQ(h.eval1("(cdr (assoc 100 (entget (tblobjname \"layer\" \"a\"))))"), "\"AcDbSymbolTableRecord\"");
  EXPECT_EQ(h.eval1("(cdr (assoc 0 (entget (tblobjname \"layer\" \"a\"))))"), "\"LAYER\"");
}

TEST(LispDrawing, BlockTablesListDefinitionsNotSpaces) {
  test::ModuleHost h(test::quietOptions(), false);
  h.eval1("(entmake '((0 . \"BLOCK\") (2 . \"B\") (70 . 0) (10 1.0 2.0 0.0)))");
  h.eval1("(entmake '((0 . \"LINE\") (10 0 0 0) (11 1 0 0)))");
  ASSERT_EQ(h.eval1("(entmake '((0 . \"ENDBLK\")))"), "\"B\"");
  // Model and paper space are blocks too, but tblnext does not list them.
  EXPECT_EQ(h.eval1("(cdr (assoc 2 (tblnext \"block\" T)))"), "\"B\"");
  EXPECT_EQ(h.eval1("(tblnext \"block\")"), "nil");
  // The short form names the block's first entity (-2); its base point is the BLOCK's.
  EXPECT_EQ(h.eval1("(cdr (assoc 0 (entget (cdr (assoc -2 (tblsearch \"block\" \"b\"))))))"), "\"LINE\"");
  EXPECT_EQ(h.eval1("(cdr (assoc 10 (tblsearch \"block\" \"B\")))"), "(1.0 2.0 0.0)");
  // tblobjname of a block names its BLOCK entity, owned by the block record.
  EXPECT_EQ(h.eval1("(cdr (assoc 0 (entget (tblobjname \"block\" \"B\"))))"), "\"BLOCK\"");
  EXPECT_EQ(h.eval1("(cdr (assoc 0 (entget (cdr (assoc 330 (entget (tblobjname \"block\" \"B\")))))))"),
            "\"BLOCK_RECORD\"");
}

}  // namespace
}  // namespace zyn
