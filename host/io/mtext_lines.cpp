// Reading a multiline text's codes character by character.
#include "io/mtext_lines.h"

#include <cwchar>

namespace zyn::io {

MtextLines plainMtextLines(const std::wstring& raw) {
  MtextLines out;
  std::vector<std::wstring>& lines = out.lines;
  lines.emplace_back();
  for (size_t i = 0; i < raw.size(); ++i) {
    wchar_t c = raw[i];
    if (c == L'{' || c == L'}') continue;
    if (c != L'\\' || i + 1 >= raw.size()) {
      lines.back() += c;
      continue;
    }
    wchar_t code = raw[++i];
    switch (code) {
      case L'P': lines.emplace_back(); break;
      case L'N':
        lines.emplace_back();
        out.columnStarts.push_back(lines.size() - 1);
        break;
      case L'~': lines.back() += L' '; break;
      case L'\\': case L'{': case L'}': lines.back() += code; break;
      case L'L': case L'l': case L'O': case L'o': case L'K': case L'k': break;
      case L'S': {  // stacked text a^b, a/b, a#b: shown as a/b
        size_t end = raw.find(L';', i + 1);
        std::wstring stack = raw.substr(i + 1, end == std::wstring::npos ? std::wstring::npos : end - i - 1);
        for (wchar_t& s : stack)
          if (s == L'^' || s == L'#') s = L'/';
        lines.back() += stack;
        i = end == std::wstring::npos ? raw.size() : end;
        break;
      }
      case L'U':  // \U+XXXX, a character by its code
        if (i + 5 < raw.size() && raw[i + 1] == L'+') {
          std::wstring hex = raw.substr(i + 2, 4);
          wchar_t* end = nullptr;
          unsigned long value = std::wcstoul(hex.c_str(), &end, 16);
          if (end && *end == 0 && hex.size() == 4) {
            lines.back() += static_cast<wchar_t>(value);
            i += 5;
          }
        }
        break;
      case L'A': case L'C': case L'c': case L'f': case L'F': case L'H': case L'Q': case L'T': case L'W':
      case L'p': {  // a setting such as \H2.5; or \fArial|b0; runs to its semicolon
        size_t end = raw.find(L';', i + 1);
        i = end == std::wstring::npos ? raw.size() : end;
        break;
      }
      default: break;
    }
  }
  return out;
}

bool isCjk(wchar_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

std::vector<std::wstring> wrapPieces(const std::wstring& paragraph) {
  std::vector<std::wstring> pieces;
  std::wstring current;
  for (wchar_t c : paragraph) {
    if ((c == L' ' && !current.empty() && current.back() != L' ') || isCjk(c)) {
      if (!current.empty()) pieces.push_back(current);
      current.clear();
    }
    current += c;
    if (isCjk(c)) {
      pieces.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) pieces.push_back(current);
  return pieces;
}

}  // namespace zyn::io
