// The big-font writer's glyph arithmetic: shape bytes decoded into absolute point records, moved
// and scaled, and encoded again as shape bytes framed by the subshapes 1 and 2.
#pragma once

#include <cstdint>
#include <vector>

namespace zyn::fonts {

// One movement of a decoded character.
struct PointRecord {
  // 0 pen up, 1 pen down, anything else: a bulge arc whose bulge byte this is.
  std::uint8_t flag = 0;
  int x = 0;  // absolute, in shape units from the character's origin
  int y = 0;
};

// Decodes the whole of a shape's data (its name first). Arcs become chords; push, pop, scale,
// subshape calls and the multiple-arc code leave no record.
std::vector<PointRecord> decodeGlyph(const std::vector<std::uint8_t>& data);

struct GlyphTransform {
  double a = 1, b = 1;  // scale in x and y
  double c = 0, d = 0;  // shift in x and y, in multiples of the new height
  int height = 0;       // the new height h
};
// x' = A (x - C h), y' = B (y - D h), rounded half away from zero.
void transformGlyph(std::vector<PointRecord>& records, const GlyphTransform& t);

// The shape data of a converted character: "0", a call of shape 1, the movements, a call of
// shape 2 and the end byte.
std::vector<std::uint8_t> encodeGlyph(const std::vector<PointRecord>& records);

// The two fixed subshapes every generated font holds, for the new height h.
std::vector<std::uint8_t> cellStartShape(int height);  // code 1, 9 bytes
std::vector<std::uint8_t> cellEndShape(int height);    // code 2, 16 bytes

// The new height of a font whose height is H (1 to 127).
int generatedHeight(int sourceHeight);

}  // namespace zyn::fonts
