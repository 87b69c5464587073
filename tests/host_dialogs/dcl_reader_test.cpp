// The DCL reader: dialogs, prototypes, standard tiles and includes; the problems it names in a
// malformed file; and the size of a tile in pixels.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "io/dcl_reader.h"

namespace zyn::dcl {
namespace {

// Includes from a table of named texts.
IncludeReader includesFrom(std::map<std::wstring, std::wstring> files) {
  return [files](const std::wstring& name) -> std::optional<std::pair<std::wstring, std::string>> {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return std::make_pair(it->second, std::string(name.begin(), name.end()));
  };
}

TEST(DclReader, DialogsPrototypesAndStandardTiles) {
  const wchar_t* text = LR"(// a slide menu
@include "base.dcl"
icon11 : image_button { width = 10.98; aspect_ratio = 0.75; color = 0; allow_accept = true; }
bl11 : dialog {
  key = "sld_mnu"; label = "Pick \"one\"";
  : row { : icon11 { key = "no0"; } : icon11 { key = "no1"; color = 3; } }
  /* the buttons */
  bttn;
}
)";
  DclFile file;
  DclProblem problem;
  ASSERT_TRUE(readDcl(text, "menu.dcl", includesFrom({{L"base.dcl", L"bttn : ok_cancel { }"}}), file, problem))
      << problem.text();
  const Tile* dialog = file.dialog(L"BL11");  // names are found whatever their case
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->attribute(L"label"), L"Pick \"one\"");  // the escapes of a DCL string
  const Tile* no1 = findTile(*dialog, L"no1");
  ASSERT_NE(no1, nullptr);
  EXPECT_EQ(no1->type, L"image_button");          // through the prototype icon11
  EXPECT_EQ(no1->attribute(L"width"), L"10.98");  // inherited
  EXPECT_EQ(no1->attribute(L"color"), L"3");      // its own value wins
  // bttn from the included file is ok_cancel: the standard OK and Cancel buttons.
  ASSERT_NE(findTile(*dialog, L"accept"), nullptr);
  EXPECT_EQ(findTile(*dialog, L"cancel")->attribute(L"is_cancel"), L"true");
  // A prototype is no dialog.
  EXPECT_EQ(file.dialog(L"icon11"), nullptr);
}

TEST(DclReader, MalformedFilesNameTheLineAndTheProblem) {
  struct Case {
    const char* what;
    const wchar_t* text;
    int line;
    const char* message;
  } cases[] = {
      {"no colon", L"d dialog { }", 1, "expected ':' after d"},
      {"unclosed tile", L"d : dialog {\n  label = \"x\";\n", 3, "the file ends inside a tile opened on line 1"},
      {"value without ';'", L"d : dialog {\n  label = \"x\"\n}", 3, "expected ';' after the value"},
      {"unclosed string", L"d : dialog {\n  label = \"x;\n}", 2, "a string is not closed on its line"},
      {"unknown tile type", L"d : dialog {\n  : buton { key = \"a\"; }\n}", 2, "unknown tile type buton"},
      // p is made from q, which is made from p again: the loop closes at q's definition
      {"prototype of itself", L"p : q { }\nq : p { }", 2, "the prototype p is made from itself"},
      {"missing include", L"@include \"none.dcl\"\nd : dialog { }", 1, "cannot read the included file none.dcl"},
      {"a stray character", L"d : dialog { # }", 1, "unexpected character '#'"},
      {"no value", L"d : dialog { label = ; }", 1, "expected a value for label"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DclFile file;
    DclProblem problem;
    EXPECT_FALSE(readDcl(c.text, "bad.dcl", includesFrom({}), file, problem));
    EXPECT_EQ(problem.line, c.line);
    EXPECT_NE(problem.message.find(c.message), std::string::npos) << problem.message;
    EXPECT_EQ(problem.file, c.line ? "bad.dcl" : "");
  }
}

TEST(DclReader, IncludesThatLoopOrMultiplyAreRefused) {
  DclFile file;
  DclProblem problem;
  // a includes b, which includes a again
  EXPECT_FALSE(readDcl(L"@include \"a.dcl\"", "main.dcl",
                       includesFrom({{L"a.dcl", L"@include \"b.dcl\""}, {L"b.dcl", L"\n@include \"a.dcl\""}}), file,
                       problem));
  EXPECT_EQ(problem.file, "b.dcl");
  EXPECT_EQ(problem.line, 2);
  EXPECT_EQ(problem.message, "the included file a.dcl includes itself");
  // Each level includes the next one four times: without a bound the reading would grow as 4 to
  // the power of the depth.
  std::map<std::wstring, std::wstring> files;
  for (int i = 0; i < 10; ++i) {
    std::wstring next = L"@include \"f" + std::to_wstring(i + 1) + L".dcl\"\n";
    files[L"f" + std::to_wstring(i) + L".dcl"] = next + next + next + next;
  }
  files[L"f10.dcl"] = L"";
  EXPECT_FALSE(readDcl(L"@include \"f0.dcl\"", "main.dcl", includesFrom(files), file, problem));
  EXPECT_EQ(problem.message, "more than 256 files are included");
}

TEST(DclReader, PrototypesThatDoubleAtEachLevelAreBounded) {
  // p1 holds two p0, p2 two p1, ...: p30 would be made of 2 to the 30th tiles.
  std::wstring text = L"p0 : text { }\n";
  for (int i = 1; i <= 30; ++i) {
    std::wstring prev = L"p" + std::to_wstring(i - 1);
    text += L"p" + std::to_wstring(i) + L" : row { : " + prev + L" { } : " + prev + L" { } }\n";
  }
  DclFile file;
  DclProblem problem;
  EXPECT_FALSE(readDcl(text, "big.dcl", includesFrom({}), file, problem));
  EXPECT_EQ(problem.message, "the dialogs need more than 100000 tiles");
}

TEST(DclReader, TileSizesInPixels) {
  // One width unit is a character cell of 8 pixels, one height unit a line of 16.
  struct Case {
    const char* what;
    std::map<std::wstring, std::wstring> attributes;
    const wchar_t* type;
    int width, height;
  } cases[] = {
      {"both given", {{L"width", L"50"}, {L"height", L"15"}}, L"image", 400, 240},
      // 10.98 × 8 = 87.84 pixels wide; aspect_ratio is width / height: 87.84 / 0.75 = 117.12
      {"height from the aspect ratio", {{L"width", L"10.98"}, {L"aspect_ratio", L"0.75"}}, L"image_button", 88, 117},
      // 10 lines are 160 pixels high, twice that wide
      {"width from the aspect ratio", {{L"height", L"10"}, {L"aspect_ratio", L"2"}}, L"image", 320, 160},
      // a button without a width: its label and four characters of frame, one line high
      {"a button as wide as its label", {{L"label", L"OK"}}, L"button", 48, 16},
      {"a text as wide as its label", {{L"label", L"Name:"}}, L"text", 40, 16},
      // the aspect ratio shapes images only
      {"no aspect for a button", {{L"width", L"10"}, {L"aspect_ratio", L"2"}}, L"button", 80, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tile t;
    t.type = c.type;
    t.attributes = c.attributes;
    TileSize size = tileSize(t);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

}  // namespace
}  // namespace zyn::dcl
