// SHX font files: the three layouts, their indexes and the font-information shape.
#include "io/shx_font.h"

#include <cstring>
#include <string_view>

#include "io/byte_reader.h"

namespace zyn::io {
namespace {

bool startsWith(const std::vector<uint8_t>& bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

std::string at(size_t offset) { return " at byte " + std::to_string(offset); }

}  // namespace

std::optional<ShxFont> ShxFont::parse(std::vector<uint8_t> bytes, std::vector<std::string>& problems) {
  ShxFont font;
  font.bytes_ = std::move(bytes);
  bool ok = false;
  if (startsWith(font.bytes_, "AutoCAD-86 shapes 1.0") || startsWith(font.bytes_, "AutoCAD-86 shapes 1.1")) {
    font.kind_ = ShxKind::Shapes;
    ok = font.parseShapes(problems);
  } else if (startsWith(font.bytes_, "AutoCAD-86 unifont 1.0")) {
    font.kind_ = ShxKind::Unifont;
    ok = font.parseUnifont(problems);
  } else if (startsWith(font.bytes_, "AutoCAD-86 bigfont 1.0")) {
    font.kind_ = ShxKind::Bigfont;
    ok = font.parseBigfont(problems);
  } else {
    problems.push_back("not an SHX font: unknown signature");
  }
  if (!ok) return std::nullopt;
  return font;
}

std::optional<std::span<const uint8_t>> ShxFont::glyph(uint32_t code) const {
  auto it = glyphs_.find(code);
  if (it == glyphs_.end()) return std::nullopt;
  auto data = std::span<const uint8_t>(bytes_).subspan(it->second.first, it->second.second);
  // The shape bytes follow the glyph's name; a name that never ends leaves no shape bytes.
  for (size_t i = 0; i < data.size(); ++i)
    if (data[i] == 0) return data.subspan(i + 1);
  return std::span<const uint8_t>();
}

bool ShxFont::isLeadByte(uint8_t byte) const {
  if (escapeRanges_.empty()) return byte >= 0x80;
  for (auto [first, last] : escapeRanges_)
    if (byte >= first && byte <= last) return true;
  return false;
}

bool ShxFont::addGlyph(uint32_t code, size_t offset, size_t length) {
  if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
  glyphs_.emplace(code, std::make_pair(offset, length));  // the first definition of a code wins
  return true;
}

// Shape 0 holds the font's name, then the height above the baseline, the depth below it, the
// modes and a closing 0.
bool ShxFont::readInfoShape(std::vector<std::string>& problems) {
  auto it = glyphs_.find(0);
  if (it == glyphs_.end()) {
    problems.push_back("the font has no font-information shape; its height is taken as 1");
    above_ = 1;
    return true;
  }
  ByteReader r(std::span<const uint8_t>(bytes_).subspan(it->second.first, it->second.second));
  uint8_t above = 0;
  if (!r.cstring(name_) || !r.u8(above) || above == 0) {
    problems.push_back("the font-information shape is damaged; the font's height is taken as 1");
    above_ = 1;
  } else {
    above_ = above;
  }
  glyphs_.erase(0);
  return true;
}

bool ShxFont::parseShapes(std::vector<std::string>& problems) {
  ByteReader r(bytes_, 28);
  int16_t count = 0;
  if (!r.s16(count)) {
    problems.push_back("the font header is cut short");
    return false;
  }
  size_t entries = count > 0 ? static_cast<size_t>(count) : 0;
  if (entries * 4 > r.remaining()) {
    problems.push_back("the font index is cut short");
    entries = r.remaining() / 4;
  }
  size_t data = 30 + entries * 4;
  for (size_t i = 0; i < entries; ++i) {
    uint16_t code = 0, length = 0;
    r.u16(code);
    r.u16(length);
    if (!addGlyph(code, data, length)) {
      problems.push_back("shape " + std::to_string(code) + " of the font is cut short" + at(data));
      break;
    }
    data += length;
  }
  return readInfoShape(problems);
}

bool ShxFont::parseUnifont(std::vector<std::string>& problems) {
  ByteReader r(bytes_, 25);
  uint32_t count = 0;
  uint16_t infoLength = 0;
  if (!r.u32(count) || !r.u16(infoLength) || infoLength > r.remaining()) {
    problems.push_back("the font header is cut short");
    return false;
  }
  ByteReader info(r.rest().subspan(0, infoLength));
  uint8_t above = 0;
  if (!info.cstring(name_) || !info.u8(above) || above == 0) {
    problems.push_back("the font-information record is damaged; the font's height is taken as 1");
    above = 1;
  }
  above_ = above;
  r.skip(infoLength);
  // The records run to the end of the file; the count in the header is not relied on.
  while (!r.atEnd()) {
    size_t where = r.pos();
    uint16_t code = 0, length = 0;
    if (!r.u16(code) || !r.u16(length) || !addGlyph(code, r.pos(), length)) {
      problems.push_back("the font's glyphs are cut short" + at(where));
      break;
    }
    r.skip(length);
  }
  glyphs_.erase(0);
  return true;
}

bool ShxFont::parseBigfont(std::vector<std::string>& problems) {
  ByteReader r(bytes_, 27);
  int16_t count = 0, ranges = 0;
  if (!r.s16(count) || !r.s16(ranges)) {
    problems.push_back("the font header is cut short");
    return false;
  }
  for (int i = 0; i < ranges; ++i) {
    uint16_t first = 0, last = 0;
    if (!r.u16(first) || !r.u16(last)) {
      problems.push_back("the font's escape ranges are cut short");
      return false;
    }
    escapeRanges_.emplace_back(first, last);
  }
  size_t entries = count > 0 ? static_cast<size_t>(count) : 0;
  if (entries * 8 > r.remaining()) {
    problems.push_back("the font index is cut short");
    entries = r.remaining() / 8;
  }
  bool reported = false;
  for (size_t i = 0; i < entries; ++i) {
    uint16_t code = 0, length = 0;
    uint32_t offset = 0;
    r.u16(code);
    r.u16(length);
    r.u32(offset);
    if (code == 0 && i > 0) continue;  // an empty slot
    if (!addGlyph(code, offset, length) && !reported) {
      problems.push_back("shape " + std::to_string(code) + " of the font lies outside the file");
      reported = true;
    }
  }
  return readInfoShape(problems);
}

}  // namespace zyn::io
