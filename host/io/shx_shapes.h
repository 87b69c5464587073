// The shape-byte interpreter: turns a glyph of an SHX font into strokes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/picture.h"
#include "io/shx_font.h"

namespace zyn::io {

// A run of connected pen-down movements; arcs come as short straight pieces.
struct ShxStroke {
  std::vector<PicturePoint> points;
};

struct ShxGlyphOptions {
  double unit = 1.0;      // output units per shape unit
  bool vertical = false;  // carry out the vertical-only commands (after code 14)
};

// The interpreter's bounds: nested subshapes and the commands one character may carry out.
constexpr int kShxMaxSubshapeDepth = 8;
constexpr int kShxMaxStackDepth = 16;
constexpr long kShxMaxCommands = 200000;

// Interprets the glyph of the code, moving pen (in output units) and appending its strokes.
// False when the font has no such glyph (nothing is drawn then). A damaged glyph draws what
// came before the damage and names it in problems.
bool drawShxGlyph(const ShxFont& font, uint32_t code, PicturePoint& pen, const ShxGlyphOptions& options,
                  std::vector<ShxStroke>& strokes, std::vector<std::string>& problems);

}  // namespace zyn::io
