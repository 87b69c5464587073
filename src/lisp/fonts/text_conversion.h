// Text to pen movements through a small font and a big font: the character loop of rdshx.
#pragma once

#include <string>

#include "lisp/fonts/shape_interpreter.h"

namespace zyn::fonts {

struct TextConversion {
  std::string text;        // bytes of the system code page; a 0 byte ends it
  PenPoint start;          // the insertion point
  double height = 0;       // text height
  double width = 0;        // width factor times height
  std::wstring smallFont;  // names without ".SHX"
  std::wstring bigFont;    // empty: no big font
  bool vertical = false;
};

// Runs every character through its font and returns the final pen position. Fonts are opened
// when the first character that needs them comes; a failure ends the conversion with what was
// converted so far.
PenPoint convertText(const TextConversion& request, GlyphSink& sink);

}  // namespace zyn::fonts
