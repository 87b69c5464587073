// Small slides, slide libraries and SHX fonts made byte by byte for the reader tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zyn::test {

using Bytes = std::vector<uint8_t>;

inline void putText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
inline void put16(Bytes& b, unsigned v, bool bigEndian = false) {
  if (bigEndian) b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
  else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
}
inline void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline std::string asString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A level-2 slide: header, then records, each word in the chosen byte order.
class SlideBuilder {
 public:
  explicit SlideBuilder(unsigned highX = 1000, unsigned highY = 500, bool bigEndian = false, uint32_t aspect = 0)
      : be_(bigEndian) {
    putText(b_, std::string("AutoCAD Slide\r\n\x1a", 16));
    b_.push_back(0);
    b_.push_back('V');
    b_.push_back(2);
    put16(b_, highX, be_);
    put16(b_, highY, be_);
    put32(b_, aspect ? aspect : uint32_t(double(highX) / highY * 1e7));  // square dots by default
    put16(b_, 2, be_);
    put16(b_, 0x1234, be_);
  }
  SlideBuilder& vector(unsigned fx, unsigned fy, unsigned tx, unsigned ty) {
    for (unsigned v : {fx, fy, tx, ty}) put16(b_, v, be_);
    return *this;
  }
  SlideBuilder& offsetVector(int fdx, int fdy, int tdx, int tdy) {
    put16(b_, 0xFB00 | uint8_t(fdx), be_);
    for (int v : {fdy, tdx, tdy}) b_.push_back(uint8_t(v));
    return *this;
  }
  SlideBuilder& commonEndpoint(int dx, int dy) {
    put16(b_, 0xFE00 | uint8_t(dx), be_);
    b_.push_back(uint8_t(dy));
    return *this;
  }
  SlideBuilder& colour(unsigned c) {
    put16(b_, 0xFF00 | c, be_);
    return *this;
  }
  SlideBuilder& fill(std::initializer_list<std::pair<unsigned, unsigned>> vertices) {
    put16(b_, 0xFD00, be_), put16(b_, unsigned(vertices.size()), be_), put16(b_, 0xFFFF, be_);
    for (auto [x, y] : vertices) put16(b_, 0xFD00, be_), put16(b_, x, be_), put16(b_, y, be_);
    put16(b_, 0xFD00, be_), put16(b_, 0, be_), put16(b_, 0xFFFF, be_);
    return *this;
  }
  SlideBuilder& word(unsigned w) {
    put16(b_, w, be_);
    return *this;
  }
  SlideBuilder& end() { return word(0xFC00); }
  const Bytes& bytes() const { return b_; }

 private:
  Bytes b_;
  bool be_;
};

// A slide library of named slides, its directory ended by 36 zero bytes.
inline Bytes slideLibrary(const std::vector<std::pair<std::string, Bytes>>& slides) {
  Bytes b;
  putText(b, std::string("AutoCAD Slide Library 1.0\r\n\x1a", 28));
  b.resize(32, 0);
  uint32_t offset = 32 + 36 * uint32_t(slides.size() + 1);
  for (const auto& [name, data] : slides) {
    Bytes entry(36, 0);
    std::memcpy(entry.data(), name.data(), name.size());
    b.insert(b.end(), entry.begin(), entry.end() - 4);
    put32(b, offset);
    offset += uint32_t(data.size());
  }
  b.resize(b.size() + 36, 0);
  for (const auto& s : slides) b.insert(b.end(), s.second.begin(), s.second.end());
  return b;
}

// A glyph: its code and its shape bytes (the name before them and the end code 0 after them are
// added).
struct GlyphDef {
  uint32_t code;
  Bytes shape;
};

inline Bytes glyphData(const GlyphDef& g) {
  Bytes d{'g', 0};
  d.insert(d.end(), g.shape.begin(), g.shape.end());
  d.push_back(0);
  return d;
}

// The information shape: a name, the height above the baseline, the depth below, modes, 0.
inline Bytes infoShape(uint8_t above) { return Bytes{'T', 0, above, 2, 0, 0}; }

inline Bytes shapesFont(uint8_t above, const std::vector<GlyphDef>& glyphs) {
  std::vector<std::pair<uint16_t, Bytes>> all{{0, infoShape(above)}};
  for (const GlyphDef& g : glyphs) all.emplace_back(uint16_t(g.code), glyphData(g));
  Bytes b;
  putText(b, std::string("AutoCAD-86 shapes 1.0\r\n\x1a", 24));
  put16(b, 0), put16(b, 255), put16(b, unsigned(all.size()));
  for (const auto& [code, data] : all) put16(b, code), put16(b, unsigned(data.size()));
  for (const auto& item : all) b.insert(b.end(), item.second.begin(), item.second.end());
  return b;
}

inline Bytes unifont(uint8_t above, const std::vector<GlyphDef>& glyphs) {
  Bytes b;
  putText(b, std::string("AutoCAD-86 unifont 1.0\r\n\x1a", 25));
  put32(b, uint32_t(glyphs.size() + 1));
  Bytes info{'U', 0, above, 2, 0, 0, 0, 0};  // name, above, below, modes, encoding, type, 0
  put16(b, unsigned(info.size()));
  b.insert(b.end(), info.begin(), info.end());
  for (const GlyphDef& g : glyphs) {
    Bytes d = glyphData(g);
    put16(b, g.code), put16(b, unsigned(d.size()));
    b.insert(b.end(), d.begin(), d.end());
  }
  return b;
}

inline Bytes bigFont(uint8_t above, const std::vector<std::pair<unsigned, unsigned>>& ranges,
                     const std::vector<GlyphDef>& glyphs) {
  Bytes b;
  putText(b, std::string("AutoCAD-86 bigfont 1.0\r\n\x1a", 25));
  put16(b, 8), put16(b, unsigned(glyphs.size() + 1)), put16(b, unsigned(ranges.size()));
  for (auto [first, last] : ranges) put16(b, first), put16(b, last);
  uint32_t data = uint32_t(b.size() + 8 * (glyphs.size() + 1));
  std::vector<Bytes> datas{infoShape(above)};
  for (const GlyphDef& g : glyphs) datas.push_back(glyphData(g));
  std::vector<uint32_t> codes{0};
  for (const GlyphDef& g : glyphs) codes.push_back(g.code);
  for (size_t i = 0; i < datas.size(); ++i) {
    put16(b, codes[i]), put16(b, unsigned(datas[i].size())), put32(b, data);
    data += uint32_t(datas[i].size());
  }
  for (const Bytes& d : datas) b.insert(b.end(), d.begin(), d.end());
  return b;
}

}  // namespace zyn::test
