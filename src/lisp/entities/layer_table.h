// The layer definitions: the table read from layerdef.dat, the wall block and the wall index.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "adsdef.h"

namespace zyn::entities {

// One definition: a layer key, the drawing layer it stands for and its default colour.
struct LayerDefinition {
  std::wstring key;     // at most 4 characters
  std::wstring layer;   // upper case, at most 30 characters
  std::wstring colour;  // at most 3 characters; "7" when the line gives none
};

class LayerTable {
 public:
  // Replaces the definitions with those of the file's text (system code page).
  void load(std::string_view fileText);

  const std::vector<LayerDefinition>& records() const { return records_; }
  // The index just past the last record of the wall block; 0 without a wall key.
  std::size_t wallBlockEnd() const { return wallBlockEnd_; }
  // The first record with exactly this key, or null.
  const LayerDefinition* find(std::wstring_view key, std::size_t* index = nullptr) const;

 private:
  std::vector<LayerDefinition> records_;
  std::size_t wallBlockEnd_ = 0;
};

// The module's one table and wall index.
LayerTable& layerTable();
short& wallIndex();

// The wall key and the key of the further wall layers.
inline constexpr std::wstring_view kWallKey = L"墙线";
inline constexpr std::wstring_view kWallMoreKey = L"墙-";

// True when the character's form in the system code page begins with a byte above 160 (the
// first byte of a double-byte character).
bool beginsDoubleByte(wchar_t c);

// The translation of glayer1: the layer names and, when colour is not null, the colour text
// (pointing into the table, or at "7").
std::wstring translateLayers(std::wstring_view name, const wchar_t** colour, char mode);

// Reads layerdef.dat from the support path into the table. False (and the table kept) when it
// cannot be found or read.
bool loadLayerDefinitions();

}  // namespace zyn::entities
