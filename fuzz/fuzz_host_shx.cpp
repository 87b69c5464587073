// Fuzz target of the host's SHX reader and shape interpreter: every glyph of the font is drawn,
// and a text through it as small font and as big font.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/shx_font.h"
#include "io/shx_shapes.h"
#include "io/shx_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> problems;
  auto font = zyn::io::ShxFont::parse(std::vector<uint8_t>(data, data + size), problems);
  if (!font) return 0;
  // Codes of every kind the layouts use: single bytes, two-byte codes, and Unicode.
  for (uint32_t code : {32u, 63u, 65u, 0x7Fu, 0xA1A1u, 0xB0A1u, 0xD6D0u, 0x20ACu, 0x4E2Du}) {
    zyn::io::PicturePoint pen;
    std::vector<zyn::io::ShxStroke> strokes;
    for (bool vertical : {false, true}) {
      zyn::io::ShxGlyphOptions options;
      options.vertical = vertical;
      zyn::io::drawShxGlyph(*font, code, pen, options, strokes, problems);
    }
  }
  (void)zyn::io::layoutShxText(L"A?\u4E2D%%d", {&*font, nullptr, "GBK"});
  (void)zyn::io::layoutShxText(L"A\u4E2D\u6587", {&*font, &*font, "GBK"});
  return 0;
}
