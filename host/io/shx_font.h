// The host's reader of compiled SHX fonts: shapes 1.0/1.1, unifont 1.0 and bigfont 1.0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zyn::io {

enum class ShxKind { Shapes, Unifont, Bigfont };

class ShxFont {
 public:
  // Reads the font from its bytes. A font whose header cannot be read gives nothing, with the
  // reason in problems; a font with damaged glyphs keeps the glyphs that could be read.
  static std::optional<ShxFont> parse(std::vector<uint8_t> bytes, std::vector<std::string>& problems);

  ShxKind kind() const { return kind_; }
  // The height of a capital above the baseline in shape units: what one text height is.
  int above() const { return above_; }
  const std::string& name() const { return name_; }

  // A glyph's shape bytes after its name (the name and its 0 byte passed over), or nothing.
  std::optional<std::span<const uint8_t>> glyph(uint32_t code) const;
  size_t glyphCount() const { return glyphs_.size(); }

  // Big fonts: whether a byte begins a two-byte code (an escape range of the font).
  bool isLeadByte(uint8_t byte) const;

 private:
  bool addGlyph(uint32_t code, size_t offset, size_t length);
  bool readInfoShape(std::vector<std::string>& problems);
  bool parseShapes(std::vector<std::string>& problems);
  bool parseUnifont(std::vector<std::string>& problems);
  bool parseBigfont(std::vector<std::string>& problems);

  ShxKind kind_ = ShxKind::Shapes;
  std::vector<uint8_t> bytes_;
  std::unordered_map<uint32_t, std::pair<size_t, size_t>> glyphs_;  // code -> offset, length
  std::vector<std::pair<uint16_t, uint16_t>> escapeRanges_;
  int above_ = 0;
  std::string name_;
};

}  // namespace zyn::io
