// DCL files: the tokens, the definitions of a file and its includes, prototypes applied, and
// the size of a tile in pixels.
#include "io/dcl_reader.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <set>

#include "platform/utf8.h"

namespace zyn::dcl {

namespace {

std::wstring lower(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = wchar_t(std::towlower(wint_t(c)));
  return out;
}

// The tile types the host knows without a definition.
const std::set<std::wstring>& primitiveTypes() {
  static const std::set<std::wstring> types = {
      L"dialog", L"button", L"image", L"image_button", L"text", L"edit_box", L"list_box", L"popup_list",
      L"toggle", L"radio_button", L"row", L"column", L"boxed_row", L"boxed_column", L"radio_row",
      L"radio_column", L"boxed_radio_row", L"boxed_radio_column", L"slider", L"spacer", L"spacer_0",
      L"spacer_1", L"concatenation", L"paragraph", L"text_part", L"tile", L"cluster"};
  return types;
}

// The standard tiles every dialog file may use, written in DCL.
constexpr std::wstring_view kStandardTiles = LR"(
ok_button : button { label = "OK"; key = "accept"; is_default = true; width = 8; fixed_width = true; }
cancel_button : button { label = "Cancel"; key = "cancel"; is_cancel = true; width = 8; fixed_width = true; }
help_button : button { label = "Help..."; key = "help"; width = 8; fixed_width = true; }
info_button : button { label = "Info..."; key = "info"; width = 8; fixed_width = true; }
errtile : text { key = "error"; width = 35; }
ok_only : column { : ok_button { alignment = centered; } }
ok_cancel : row { fixed_width = true; alignment = centered; : ok_button {} : cancel_button {} }
ok_cancel_help : row { fixed_width = true; alignment = centered; : ok_button {} : cancel_button {} : help_button {} }
ok_cancel_help_info : row { fixed_width = true; alignment = centered; : ok_button {} : cancel_button {} : help_button {} : info_button {} }
ok_cancel_help_errtile : column { : ok_cancel_help {} : errtile {} }
)";

struct Token {
  enum Kind { End, Ident, Number, String, Punct } kind = End;
  std::wstring text;
  wchar_t punct = 0;
  int line = 0;
};

class Lexer {
 public:
  explicit Lexer(std::wstring_view src) : src_(src) {}

  // The next token; false with a message for a character that begins none.
  bool next(Token& t, std::string& error) {
    skipBlanks();
    t = Token();
    t.line = line_;
    if (pos_ >= src_.size()) return true;
    wchar_t c = src_[pos_];
    if (std::iswalpha(wint_t(c)) || c == L'_' || c == L'$') {
      size_t start = pos_;
      while (pos_ < src_.size() && (std::iswalnum(wint_t(src_[pos_])) || src_[pos_] == L'_' || src_[pos_] == L'$')) ++pos_;
      t.kind = Token::Ident;
      t.text = std::wstring(src_.substr(start, pos_ - start));
      return true;
    }
    if (std::iswdigit(wint_t(c)) || ((c == L'-' || c == L'+' || c == L'.') && pos_ + 1 < src_.size() &&
                                     (std::iswdigit(wint_t(src_[pos_ + 1])) || src_[pos_ + 1] == L'.'))) {
      size_t start = pos_++;
      while (pos_ < src_.size() && (std::iswdigit(wint_t(src_[pos_])) || src_[pos_] == L'.')) ++pos_;
      t.kind = Token::Number;
      t.text = std::wstring(src_.substr(start, pos_ - start));
      return true;
    }
    if (c == L'"') return readString(t, error);
    if (c == L':' || c == L'{' || c == L'}' || c == L';' || c == L'=' || c == L'@') {
      ++pos_;
      t.kind = Token::Punct;
      t.punct = c;
      return true;
    }
    error = "unexpected character '" + toUtf8(std::wstring(1, c)) + "'";
    return false;
  }

 private:
  void skipBlanks() {
    while (pos_ < src_.size()) {
      wchar_t c = src_[pos_];
      if (c == L'\n') ++line_, ++pos_;
      else if (std::iswspace(wint_t(c))) ++pos_;
      else if (src_.substr(pos_, 2) == L"//") {
        while (pos_ < src_.size() && src_[pos_] != L'\n') ++pos_;
      } else if (src_.substr(pos_, 2) == L"/*") {
        size_t end = src_.find(L"*/", pos_ + 2);
        for (size_t i = pos_; i < std::min(end, src_.size()); ++i)
          if (src_[i] == L'\n') ++line_;
        pos_ = end == std::wstring_view::npos ? src_.size() : end + 2;
      } else {
        return;
      }
    }
  }

  bool readString(Token& t, std::string& error) {
    ++pos_;
    t.kind = Token::String;
    while (pos_ < src_.size()) {
      wchar_t c = src_[pos_++];
      if (c == L'"') return true;
      if (c == L'\n') break;
      if (c == L'\\' && pos_ < src_.size()) {
        wchar_t e = src_[pos_++];
        t.text += e == L'n' ? L'\n' : e == L't' ? L'\t' : e;
        continue;
      }
      t.text += c;
    }
    error = "a string is not closed on its line";
    return false;
  }

  std::wstring_view src_;
  size_t pos_ = 0;
  int line_ = 1;
};

// A tile as written: the type or prototype it is made from, its attributes and children.
struct RawTile {
  std::wstring base;  // lower case
  std::string file;
  int line = 0;
  std::vector<std::pair<std::wstring, std::wstring>> attributes;
  std::vector<RawTile> children;
};

constexpr int kIncludeDepthLimit = 16;
// Files read for one load, includes of includes counted: a file that includes another several
// times would otherwise read it again for each.
constexpr int kIncludeCountLimit = 256;
constexpr int kPrototypeDepthLimit = 64;
// Tiles made for one load. Prototypes are copied where they are used, so a few lines that use
// each other twice over would otherwise make millions.
constexpr long kTileLimit = 100000;

class Parser {
 public:
  Parser(const IncludeReader& includes, std::map<std::wstring, RawTile>& definitions, DclProblem& problem)
      : includes_(includes), definitions_(definitions), problem_(problem) {}

  bool parseFile(std::wstring_view text, const std::string& file, int depth) {
    Lexer lexer(text);
    file_ = file;
    if (depth == 0) reading_ = {file};
    else reading_.push_back(file);
    lexer_ = &lexer;
    if (!advance()) return false;
    while (tok_.kind != Token::End) {
      if (isPunct(L'@')) {
        if (!parseInclude(depth)) return false;
        continue;
      }
      if (tok_.kind != Token::Ident) return fail("expected the name of a dialog or prototype");
      std::wstring name = lower(tok_.text);
      int line = tok_.line;
      if (!advance()) return false;
      if (!isPunct(L':')) return fail("expected ':' after " + toUtf8(name));
      RawTile tile;
      if (!parseTileAfterColon(tile, line)) return false;
      definitions_[name] = std::move(tile);
    }
    return true;
  }

 private:
  bool fail(const std::string& message, int line = 0) {
    problem_.file = file_;
    problem_.line = line ? line : tok_.line;
    problem_.message = message;
    return false;
  }
  bool advance() {
    std::string error;
    if (!lexer_->next(tok_, error)) return fail(error);
    return true;
  }
  bool isPunct(wchar_t c) const { return tok_.kind == Token::Punct && tok_.punct == c; }
  bool expectPunct(wchar_t c, const char* what) {
    if (!isPunct(c)) return fail(std::string("expected ") + what);
    return advance();
  }

  bool parseInclude(int depth) {
    int line = tok_.line;
    if (!advance()) return false;
    if (tok_.kind != Token::Ident || lower(tok_.text) != L"include") return fail("expected include after @");
    if (!advance()) return false;
    if (tok_.kind != Token::String) return fail("expected the quoted name of the file to include");
    std::wstring name = tok_.text;
    if (!advance()) return false;
    if (isPunct(L';') && !advance()) return false;
    if (depth >= kIncludeDepthLimit)
      return fail("includes nest deeper than " + std::to_string(kIncludeDepthLimit) + " files", line);
    if (++includeCount_ > kIncludeCountLimit)
      return fail("more than " + std::to_string(kIncludeCountLimit) + " files are included", line);
    std::optional<std::pair<std::wstring, std::string>> included = includes_ ? includes_(name) : std::nullopt;
    if (!included) return fail("cannot read the included file " + toUtf8(name), line);
    for (const std::string& open : reading_)
      if (open == included->second) return fail("the included file " + included->second + " includes itself", line);
    // The included file is read with its own lexer; this file goes on where it was.
    Lexer* lexer = lexer_;
    std::string file = file_;
    Token tok = tok_;
    bool ok = parseFile(included->first, included->second, depth + 1);
    reading_.pop_back();
    lexer_ = lexer;
    if (!ok) return false;
    file_ = file;
    tok_ = tok;
    return true;
  }

  // After ':' : the base type, then the body in braces.
  bool parseTileAfterColon(RawTile& tile, int line) {
    if (!advance()) return false;
    if (tok_.kind != Token::Ident) return fail("expected a tile type after ':'");
    tile.base = lower(tok_.text);
    tile.file = file_;
    tile.line = line;
    if (!advance()) return false;
    return parseBody(tile);
  }

  bool parseBody(RawTile& tile) {
    if (!expectPunct(L'{', "'{' to open the tile")) return false;
    while (!isPunct(L'}')) {
      if (tok_.kind == Token::End) return fail("the file ends inside a tile opened on line " + std::to_string(tile.line));
      if (isPunct(L':')) {
        RawTile child;
        if (!parseTileAfterColon(child, tok_.line)) return false;
        tile.children.push_back(std::move(child));
        continue;
      }
      if (tok_.kind != Token::Ident) return fail("expected an attribute, ':' and a tile, or a tile name");
      std::wstring name = tok_.text;
      int line = tok_.line;
      if (!advance()) return false;
      if (isPunct(L'=')) {
        if (!advance()) return false;
        if (tok_.kind != Token::String && tok_.kind != Token::Number && tok_.kind != Token::Ident)
          return fail("expected a value for " + toUtf8(name));
        tile.attributes.emplace_back(lower(name), tok_.text);
        if (!advance()) return false;
        if (!expectPunct(L';', "';' after the value")) return false;
      } else if (isPunct(L';')) {
        RawTile child;  // a tile named by its type alone: "ok_cancel;"
        child.base = lower(name);
        child.file = file_;
        child.line = line;
        tile.children.push_back(std::move(child));
        if (!advance()) return false;
      } else if (isPunct(L':')) {
        RawTile child;  // a named tile inside another: its name is ignored
        if (!parseTileAfterColon(child, line)) return false;
        tile.children.push_back(std::move(child));
      } else {
        return fail("expected '=', ';' or ':' after " + toUtf8(name));
      }
    }
    if (!advance()) return false;
    if (isPunct(L';') && !advance()) return false;
    return true;
  }

  const IncludeReader& includes_;
  std::map<std::wstring, RawTile>& definitions_;
  DclProblem& problem_;
  Lexer* lexer_ = nullptr;
  Token tok_;
  std::string file_;
  std::vector<std::string> reading_;  // the files being read, the outermost first
  int includeCount_ = 0;
};

class Resolver {
 public:
  Resolver(const std::map<std::wstring, RawTile>& definitions, DclProblem& problem)
      : definitions_(definitions), problem_(problem) {}

  // The tile a raw tile stands for: its base resolved, then its own attributes and children.
  bool resolve(const RawTile& raw, Tile& out, int depth) {
    if (++tiles_ > kTileLimit) return fail(raw, "the dialogs need more than " + std::to_string(kTileLimit) + " tiles");
    if (depth > kPrototypeDepthLimit)
      return fail(raw, "the prototype " + toUtf8(raw.base) + " refers to itself");
    if (primitiveTypes().count(raw.base)) {
      out = Tile();
      out.type = raw.base;
    } else {
      auto it = definitions_.find(raw.base);
      if (it == definitions_.end()) return fail(raw, "unknown tile type " + toUtf8(raw.base));
      // A prototype met again while it is being made is made from itself.
      if (!making_.insert(raw.base).second) return fail(raw, "the prototype " + toUtf8(raw.base) + " is made from itself");
      bool ok = resolve(it->second, out, depth + 1);
      making_.erase(raw.base);
      if (!ok) return false;
    }
    for (const auto& [name, value] : raw.attributes) out.attributes[name] = value;
    for (const RawTile& child : raw.children) {
      Tile t;
      if (!resolve(child, t, depth + 1)) return false;
      out.children.push_back(std::move(t));
    }
    return true;
  }

 private:
  bool fail(const RawTile& raw, const std::string& message) {
    problem_.file = raw.file;
    problem_.line = raw.line;
    problem_.message = message;
    return false;
  }
  const std::map<std::wstring, RawTile>& definitions_;
  DclProblem& problem_;
  std::set<std::wstring> making_;
  long tiles_ = 0;
};

double number(const std::wstring& text, double fallback) {
  if (text.empty()) return fallback;
  wchar_t* end = nullptr;
  double v = std::wcstod(text.c_str(), &end);
  return end == text.c_str() ? fallback : v;
}

}  // namespace

std::wstring Tile::attribute(std::wstring_view name) const {
  auto it = attributes.find(std::wstring(name));
  return it == attributes.end() ? std::wstring() : it->second;
}

std::string DclProblem::text() const { return file + ", line " + std::to_string(line) + ": " + message; }

const Tile* DclFile::dialog(std::wstring_view name) const {
  auto it = definitions.find(lower(name));
  return it != definitions.end() && it->second.type == L"dialog" ? &it->second : nullptr;
}

bool readDcl(std::wstring_view text, const std::string& fileName, const IncludeReader& includes, DclFile& out,
             DclProblem& problem) {
  std::map<std::wstring, RawTile> raw;
  std::map<std::wstring, RawTile> standard;
  {
    Parser builtIn(nullptr, standard, problem);
    if (!builtIn.parseFile(kStandardTiles, "(standard tiles)", 0)) return false;
  }
  raw = standard;
  Parser parser(includes, raw, problem);
  if (!parser.parseFile(text, fileName, 0)) return false;
  Resolver resolver(raw, problem);
  out.definitions.clear();
  for (const auto& [name, definition] : raw) {
    Tile t;
    if (!resolver.resolve(RawTile{name, definition.file, definition.line, {}, {}}, t, 0)) return false;
    out.definitions[name] = std::move(t);
  }
  return true;
}

const Tile* findTile(const Tile& root, std::wstring_view key) {
  if (root.key() == key) return &root;
  for (const Tile& child : root.children)
    if (const Tile* found = findTile(child, key)) return found;
  return nullptr;
}

// The size of a tile in pixels. DCL measures widths in characters and heights in lines of the
// dialog font; the headless host lays its dialogs out in a fixed character cell of 8 by 16
// pixels (the VGA text cell), so a width of w is w × 8 pixels and a height of h is h × 16,
// rounded to the nearest pixel. An image whose width or height is not given takes it from the
// other through its aspect_ratio, which DCL defines as width divided by height (the pixels,
// since the image is what keeps the shape). A tile without a width is as wide as its label
// (a button four characters wider, for its frame), and one without a height one line high.
TileSize tileSize(const Tile& tile) {
  constexpr double kCellWidth = 8.0, kCellHeight = 16.0;
  const double aspect = number(tile.attribute(L"aspect_ratio"), 0.0);
  const bool image = tile.type == L"image" || tile.type == L"image_button";
  double width = number(tile.attribute(L"width"), -1.0) * kCellWidth;
  double height = number(tile.attribute(L"height"), -1.0) * kCellHeight;
  if (image && aspect > 0 && width >= 0 && height < 0) height = width / aspect;
  if (image && aspect > 0 && height >= 0 && width < 0) width = height * aspect;
  if (width < 0) {
    double chars = double(tile.attribute(L"label").size()) + (tile.type == L"button" ? 4 : 0);
    width = chars * kCellWidth;
  }
  if (height < 0) height = kCellHeight;
  return {int(std::lround(width)), int(std::lround(height))};
}

}  // namespace zyn::dcl
