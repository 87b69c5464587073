// Fuzz target: the big-font writer's glyph decoder on any shape data, with transforms taken from
// the first bytes, and the encoder on what it decodes; the encoding decodes again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lisp/fonts/glyph_transform.h"

using namespace zyn::fonts;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> shape(data, data + size);
  std::vector<PointRecord> records = decodeGlyph(shape);
  GlyphTransform t;
  if (size >= 4) {
    t.a = static_cast<int8_t>(data[0]) / 8.0;
    t.b = static_cast<int8_t>(data[1]) / 8.0;
    t.c = static_cast<int8_t>(data[2]) / 16.0;
    t.d = static_cast<int8_t>(data[3]) / 16.0;
  }
  t.height = generatedHeight(1 + (size % 127));
  transformGlyph(records, t);
  const std::vector<uint8_t> encoded = encodeGlyph(records);
  if (encoded.size() < 7 || encoded[0] != 0x30 || encoded[1] != 0) __builtin_trap();
  // Every record gives at most a pen change and a few split moves; nothing grows without bound.
  (void)decodeGlyph(encoded);
  return 0;
}
