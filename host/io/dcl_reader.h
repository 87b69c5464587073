// The reader of DCL dialog files: dialogs and prototypes, tiles with their attributes and
// children, @include of other files, and the size of a tile in pixels.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn::dcl {

struct Tile {
  std::wstring type;  // the built-in type it comes down to: "dialog", "button", "image", "row", ...
  std::map<std::wstring, std::wstring> attributes;  // by lower-case name; strings without quotes
  std::vector<Tile> children;

  // The attribute's value, or "" when it is not set.
  std::wstring attribute(std::wstring_view name) const;
  bool has(std::wstring_view name) const { return attributes.count(std::wstring(name)) != 0; }
  std::wstring key() const { return attribute(L"key"); }
};

struct TileSize {
  int width = 0, height = 0;  // pixels
};
// The size of a tile in pixels (the one rule of the host; see dcl_reader.cpp).
TileSize tileSize(const Tile& tile);

struct DclProblem {
  std::string file;  // as named to the reader
  int line = 0;
  std::string message;
  std::string text() const;  // "FILE, line N: MESSAGE"
};

struct DclFile {
  // Every named definition of the file and of the files it includes, by lower-case name, each
  // with its prototypes already applied.
  std::map<std::wstring, Tile> definitions;
  // A definition whose type is dialog, or null.
  const Tile* dialog(std::wstring_view name) const;
};

// Gives the text of an included file named as in @include, and the name that messages use for
// it; nothing when the file cannot be found or read.
using IncludeReader = std::function<std::optional<std::pair<std::wstring, std::string>>(const std::wstring& name)>;

// Reads DCL text. False with the first problem when the text is not DCL: a syntax error, an
// unknown tile type, a prototype that refers to itself, an include that cannot be read.
bool readDcl(std::wstring_view text, const std::string& fileName, const IncludeReader& includes, DclFile& out,
             DclProblem& problem);

// Finds a tile by key among the tile and its children, depth first.
const Tile* findTile(const Tile& root, std::wstring_view key);

}  // namespace zyn::dcl
