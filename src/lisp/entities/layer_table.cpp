// Reading layerdef.dat into the layer table, and the translation of layer keys into layer names.
#include "lisp/entities/layer_table.h"

#include <array>
#include <cstdio>
#include <cwctype>
#include <memory>

#include "acedads.h"
#include "acfileio.h"
#include "acutads.h"
#include "glayer1.h"
#include "zyn_kernal.h"

namespace zyn::entities {

namespace {

// The file is read in pieces of this many characters at most (the line end counts as one).
constexpr std::size_t kPieceLength = 49;
constexpr std::size_t kKeyWidth = 4;
constexpr std::size_t kLayerWidth = 30;
constexpr std::size_t kColourWidth = 3;
constexpr wchar_t kDefaultColour[] = L"7";
constexpr std::wstring_view kElevationKey = L"立面";

bool isScanSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// One field as a "%Ns" conversion reads it: white space skipped, then at most width characters
// that are not white space (width 0: no limit). False when the text has no field left.
bool scanField(std::wstring_view text, std::size_t* at, std::size_t width, std::wstring* field) {
  std::size_t i = *at;
  while (i < text.size() && isScanSpace(text[i])) ++i;
  const std::size_t start = i;
  while (i < text.size() && !isScanSpace(text[i]) && (width == 0 || i - start < width)) ++i;
  *at = i;
  if (i == start) return false;
  field->assign(text.substr(start, i - start));
  return true;
}

std::wstring upperAscii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return text;
}

// A piece parsed as "%4s%s%3s"; false unless it gives a record (two fields at least, a key that
// begins with a double-byte character).
bool parsePiece(std::wstring_view piece, LayerDefinition* record) {
  std::size_t at = 0;
  std::wstring colour;
  if (!scanField(piece, &at, kKeyWidth, &record->key)) return false;
  if (!scanField(piece, &at, 0, &record->layer)) return false;
  if (!scanField(piece, &at, kColourWidth, &colour)) colour = kDefaultColour;
  if (!beginsDoubleByte(record->key.front())) return false;
  record->layer = upperAscii(record->layer.substr(0, kLayerWidth));
  record->colour = colour;
  return true;
}

// Calls visit for every piece of the text: each line (with its line end) cut into pieces of at
// most kPieceLength characters.
template <typename Visit>
void forEachPiece(std::string_view fileText, Visit visit) {
  std::size_t start = 0;
  while (start < fileText.size()) {
    std::size_t end = fileText.find('\n', start);
    end = end == std::string_view::npos ? fileText.size() : end + 1;
    const TUString line(fileText.data() + start, end - start);
    const std::wstring_view wide(line.c_str(), line.length());
    for (std::size_t at = 0; at < wide.size(); at += kPieceLength) visit(wide.substr(at, kPieceLength));
    start = end;
  }
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool readWholeFile(const ACHAR* path, std::string* bytes) {
  std::unique_ptr<std::FILE, FileCloser> file(acfsOpen(path, L"rb"));
  if (!file) return false;
  std::array<char, 4096> chunk;
  std::size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) bytes->append(chunk.data(), got);
  return !std::ferror(file.get());
}

}  // namespace

void LayerTable::load(std::string_view fileText) {
  records_.clear();
  wallBlockEnd_ = 0;
  enum class Wall { NotBegun, Open, Closed } wall = Wall::NotBegun;
  forEachPiece(fileText, [&](std::wstring_view piece) {
    LayerDefinition record;
    if (!parsePiece(piece, &record)) return;
    // The wall block is the first wall key and the "墙-" records right behind it.
    if (wall != Wall::Closed) {
      if (record.key == kWallKey) {
        wallBlockEnd_ = records_.size() + 1;
        wall = Wall::Open;
      } else if (wall == Wall::Open) {
        if (record.key == kWallMoreKey)
          wallBlockEnd_ = records_.size() + 1;
        else
          wall = Wall::Closed;
      }
    }
    records_.push_back(std::move(record));
  });
}

const LayerDefinition* LayerTable::find(std::wstring_view key, std::size_t* index) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].key != key) continue;
    if (index) *index = i;
    return &records_[i];
  }
  return nullptr;
}

LayerTable& layerTable() {
  static LayerTable table;
  return table;
}

short& wallIndex() {
  static short index = 0;
  return index;
}

bool beginsDoubleByte(wchar_t c) {
  if (c < 0x80) return false;
  const wchar_t one[2] = {c, L'\0'};
  const TAString narrow(one);
  return narrow.length() > 0 && static_cast<unsigned char>(narrow.c_str()[0]) > 160;
}

std::wstring translateLayers(std::wstring_view name, const wchar_t** colour, char mode) {
  const LayerTable& table = layerTable();
  std::wstring result;
  std::wstring prefix;  // what goes in front of each further wall layer of the wall expansion
  bool takeColours = true;
  if (colour) *colour = kDefaultColour;
  auto report = [&](const LayerDefinition& record) {
    if (colour && takeColours) *colour = record.colour.c_str();
  };
  std::size_t at = 0;
  while (at < name.size()) {
    const wchar_t c = name[at];
    if (!beginsDoubleByte(c)) {
      result += c;
      if (c == L',')
        prefix.clear();
      else
        prefix += c;
      ++at;
      continue;
    }
    const std::size_t keyAt = at;
    const std::wstring_view key = name.substr(at, 2);
    at += key.size();
    std::size_t index = 0;
    const LayerDefinition* record = table.find(key, &index);
    if (!record) continue;
    if (key != kWallKey) {
      result += record->layer;
      prefix += record->layer;
      report(*record);
      // An elevation key in the second place fixes the colour of the whole expression.
      if (keyAt == 2 && key == kElevationKey) takeColours = false;
      continue;
    }
    if (mode == 0) {
      result += record->layer;
      for (std::size_t i = index + 1; i < table.wallBlockEnd(); ++i) {
        result += L',';
        result += prefix;
        result += table.records()[i].layer;
      }
      continue;
    }
    const LayerDefinition* chosen = record;
    // An index outside the wall block picks the wall key's own record.
    if (mode == 1 && wallIndex() >= 0 && index + wallIndex() < table.wallBlockEnd())
      chosen = &table.records()[index + wallIndex()];
    result += chosen->layer;
    report(*chosen);
  }
  return result;
}

bool loadLayerDefinitions() {
  std::array<ACHAR, 1024> path{};
  std::string bytes;
  if (acedFindFile(L"layerdef.dat", path.data(), path.size()) != RTNORM || !readWholeFile(path.data(), &bytes)) {
    acutPrintf(L"\nCan't find file or open file!");
    return false;
  }
  layerTable().load(bytes);
  return true;
}

}  // namespace zyn::entities

wchar_t* glayer1(wchar_t* name, wchar_t** colour, char mode) {
  static std::wstring result;
  const wchar_t* found = nullptr;
  result = zyn::entities::translateLayers(name ? std::wstring_view(name) : std::wstring_view(), colour ? &found : nullptr, mode);
  if (colour) *colour = const_cast<wchar_t*>(found);
  return result.data();
}
