// Text drawn with SHX fonts: the characters of a text mapped to glyphs of a small font and a
// big font, laid out along the baseline.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/shx_font.h"
#include "io/shx_shapes.h"

namespace zyn::io {

struct ShxTextFonts {
  const ShxFont* small = nullptr;  // single-byte or Unicode characters
  const ShxFont* big = nullptr;    // two-byte characters of the code page
  std::string codepage = "GBK";    // the code page of the big font's codes
};

// The strokes of a text in text units: the baseline starts at (0, 0), a capital of the small
// font is 1 high, and every font's glyphs are scaled by their own height.
struct ShxText {
  std::vector<ShxStroke> strokes;
  PicturePoint end;         // the pen after the last character: the text's advance
  int missingGlyphs = 0;    // characters drawn as '?' or not at all
  std::vector<std::string> problems;
};

// The special sequences of a text's contents: %%d degree, %%p plus-minus, %%c diameter,
// %%nnn the character of that number, %%% a percent sign; %%u and %%o (underline and
// overline switches) draw nothing.
std::wstring expandTextCodes(std::wstring_view text);

ShxText layoutShxText(std::wstring_view text, const ShxTextFonts& fonts, bool vertical = false);

}  // namespace zyn::io
