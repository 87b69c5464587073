// The text of a multiline text: its paragraphs without their formatting, and where lines may
// break when it is wrapped to its width.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zyn::io {

struct MtextLines {
  std::vector<std::wstring> lines;   // one a paragraph
  std::vector<size_t> columnStarts;  // the paragraphs that begin a column (after \N)
};

// The paragraphs of the raw text (\P ends one, \N ends a column), without font, height,
// colour and other settings; stacked fractions as a/b, \U+XXXX as its character.
MtextLines plainMtextLines(const std::wstring& raw);

// Whether a line may break before and after the character (Chinese, Japanese, Korean).
bool isCjk(wchar_t c);

// The pieces a line may break between: words with the spaces before them, and each CJK
// character on its own.
std::vector<std::wstring> wrapPieces(const std::wstring& paragraph);

}  // namespace zyn::io
