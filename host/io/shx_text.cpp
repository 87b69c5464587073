// Characters to glyphs: the big font for two-byte characters of its code page, the small font
// for the rest, '?' where neither has the character.
#include "io/shx_text.h"

#include <cstdio>
#include <cwctype>

#include "platform/codepage.h"

namespace zyn::io {

std::wstring expandTextCodes(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%' || i + 2 >= text.size() || text[i + 1] != L'%') {
      out += text[i];
      continue;
    }
    wchar_t c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i + 2])));
    if (c == L'd') out += L'\u00B0';
    else if (c == L'p') out += L'\u00B1';
    else if (c == L'c') out += L'\u2205';
    else if (c == L'%') out += L'%';
    else if (c == L'u' || c == L'o') {
    } else if (c >= L'0' && c <= L'9') {
      int value = 0;
      size_t j = i + 2;
      for (; j < text.size() && j < i + 5 && text[j] >= L'0' && text[j] <= L'9'; ++j)
        value = value * 10 + (text[j] - L'0');
      out += static_cast<wchar_t>(value);
      i = j - 1;
      continue;
    } else {
      out += text.substr(i, 3);
    }
    i += 2;
  }
  return out;
}

namespace {

std::string hexCode(uint32_t code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", code);
  return buf;
}

// The code of the character in a font of single-byte codes: the byte of the code page.
bool singleByteCode(wchar_t c, const std::string& codepage, uint32_t& code) {
  if (c < 0x80) {
    code = static_cast<uint32_t>(c);
    return true;
  }
  std::string narrow = platform::toNarrow(std::wstring_view(&c, 1), codepage);
  if (narrow.size() != 1 || narrow == "?") return false;
  code = static_cast<uint8_t>(narrow[0]);
  return true;
}

// Shapes fonts keep the degree, plus-minus and diameter signs at 127, 128 and 129.
uint32_t shapesFontSign(wchar_t c) {
  if (c == L'\u00B0') return 127;
  if (c == L'\u00B1') return 128;
  if (c == L'\u2205' || c == L'\u2300') return 129;
  return 0;
}

struct Layout {
  const ShxTextFonts& fonts;
  ShxGlyphOptions smallOptions, bigOptions;
  ShxText result;

  bool drawSmall(uint32_t code) {
    return fonts.small && drawShxGlyph(*fonts.small, code, result.end, smallOptions, result.strokes, result.problems);
  }

  bool drawBig(wchar_t c) {
    if (!fonts.big || c < 0x80) return false;
    std::string narrow = platform::toNarrow(std::wstring_view(&c, 1), fonts.codepage);
    if (narrow.size() != 2) return false;
    auto lead = static_cast<uint8_t>(narrow[0]), trail = static_cast<uint8_t>(narrow[1]);
    if (!fonts.big->isLeadByte(lead)) return false;
    return drawShxGlyph(*fonts.big, lead * 256u + trail, result.end, bigOptions, result.strokes, result.problems);
  }

  bool drawFromSmall(wchar_t c) {
    if (!fonts.small) return false;
    if (fonts.small->kind() == ShxKind::Unifont) return drawSmall(static_cast<uint32_t>(c));
    uint32_t code = 0;
    if (singleByteCode(c, fonts.codepage, code) && drawSmall(code)) return true;
    uint32_t sign = shapesFontSign(c);
    return sign && drawSmall(sign);
  }

  void character(wchar_t c) {
    if (drawBig(c) || drawFromSmall(c)) return;
    ++result.missingGlyphs;
    result.problems.push_back("character " + hexCode(static_cast<uint32_t>(c)) + " is in neither font");
    if (drawSmall('?')) return;
    if (fonts.big && fonts.big->glyph('?')) {
      drawShxGlyph(*fonts.big, '?', result.end, bigOptions, result.strokes, result.problems);
    }
  }
};

}  // namespace

ShxText layoutShxText(std::wstring_view text, const ShxTextFonts& fonts, bool vertical) {
  Layout layout{fonts, {}, {}, {}};
  if (fonts.small) layout.smallOptions.unit = 1.0 / fonts.small->above();
  if (fonts.big) layout.bigOptions.unit = 1.0 / fonts.big->above();
  layout.smallOptions.vertical = layout.bigOptions.vertical = vertical;
  std::wstring expanded = expandTextCodes(text);
  for (wchar_t c : expanded) layout.character(c);
  // One message per kind of fault is what a person can act on.
  std::vector<std::string> unique;
  for (const std::string& p : layout.result.problems) {
    bool seen = false;
    for (const std::string& u : unique) seen = seen || u == p;
    if (!seen) unique.push_back(p);
  }
  layout.result.problems = std::move(unique);
  return std::move(layout.result);
}

}  // namespace zyn::io
