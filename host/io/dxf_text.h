// Text of DXF files: the drawing's code page before 2007, UTF-8 from 2007 on, \U+XXXX escapes.
#pragma once

#include <string>
#include <string_view>

namespace zyn::io {

struct DxfTextCodec {
  bool utf8 = false;       // AC1021 (2007) and later
  std::string iconvName;   // the code page of older files, as iconv names it

  std::wstring decode(std::string_view bytes) const;
  // Characters the code page lacks are written as \U+XXXX.
  std::string encode(std::wstring_view text) const;
};

// "ANSI_936" -> "CP936" and the like; empty for a name that iconv does not know.
std::string iconvNameOfDwgCodepage(std::wstring_view dwgCodepage);
// The $DWGCODEPAGE value of a system code page ("GBK" -> "ANSI_936").
std::wstring dwgCodepageOfSystem(std::string_view systemCodepage);
// Replaces \U+XXXX escapes (UTF-16 units; a surrogate pair makes one character).
std::wstring decodeUnicodeEscapes(std::wstring text);

}  // namespace zyn::io
