// Code pages and escapes of DXF text.
#include "io/dxf_text.h"

#include <algorithm>
#include <cwctype>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace zyn::io {

namespace {

// Converts DXF text between bytes and wide strings and maps code page names between DXF and iconv.
// decode widens the bytes as ASCII, UTF-8 or the code page, then resolves the \U+XXXX escapes and
// last the carets. encode goes the other way: carets first, then narrowing, with an escape for
// what the code page lacks. Wide characters above FFFF become surrogate pairs in escapes and are
// joined again on reading.
bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x80; });
}

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The UTF-16 unit of "\U+XXXX" at i, or -1.
long escapeAt(const std::wstring& text, size_t i) {
  // The escape takes seven characters. The length test comes first, so a position past the end, as
  // when a low surrogate is sought, gives -1 too.
  if (i + 7 > text.size() || text[i] != L'\\' || (text[i + 1] != L'U' && text[i + 1] != L'u') || text[i + 2] != L'+')
    return -1;
  long unit = 0;
  for (size_t k = i + 3; k < i + 7; ++k) {
    int d = hexDigit(text[k]);
    if (d < 0) return -1;
    unit = unit * 16 + d;
  }
  return unit;
}

// Writes exactly four digits, from the highest: E9 becomes \U+00E9. The unit must not exceed FFFF.
void appendEscape(std::string& out, unsigned unit) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 15];
}

}  // namespace

std::wstring decodeUnicodeEscapes(std::wstring text) {
  if (text.find(L'\\') == std::wstring::npos) return text;
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    long unit = escapeAt(text, i);
    if (unit < 0) {
      out += text[i++];
      continue;
    }
    // A high surrogate counts only with a low one right behind it: D83D and DE00 give 10000 + F400
    // + 200 = 1F600 in hex, and both escapes (14 characters) are passed. A lone one is kept as it
    // stands.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      long low = escapeAt(text, i + 7);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out += wchar_t(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 14;
        continue;
      }
    }
    out += wchar_t(unit);
    i += 7;
  }
  return out;
}

// Control characters cannot stand in a DXF line: they are written as ^ and the character 64
// places further (^J a line feed, ^I a tab), and ^ itself as "^ ".
std::wstring decodeCarets(std::wstring text) {
  if (text.find(L'^') == std::wstring::npos) return text;
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Zero at the end of the text matches neither case below, so a final ^ is kept.
    wchar_t next = i + 1 < text.size() ? text[i + 1] : 0;
    if (text[i] == L'^' && next == L' ') out += L'^', ++i;
    else if (text[i] == L'^' && next >= L'@' && next <= L'_') out += wchar_t(next - 64), ++i;
    else out += text[i];
  }
  return out;
}

std::wstring DxfTextCodec::decode(std::string_view bytes) const {
  std::wstring wide;
  if (isAscii(bytes)) wide.assign(bytes.begin(), bytes.end());
  else if (utf8 || iconvName.empty()) wide = fromUtf8(bytes);
  else wide = platform::toWide(bytes, iconvName);
  // The reverse of encode's order, which writes carets before escapes.
  return decodeCarets(decodeUnicodeEscapes(std::move(wide)));
}

std::string DxfTextCodec::encode(std::wstring_view raw) const {
  std::wstring carets;
  if (std::any_of(raw.begin(), raw.end(), [](wchar_t c) { return c < 32 || c == L'^'; })) {
    for (wchar_t c : raw) {
      if (c == L'^') carets += L"^ ";
      else if (c < 32) carets += L'^', carets += wchar_t(c + 64);
      else carets += c;
    }
    // The view now points into carets, which is declared outside the block so that it lives until
    // the function returns.
    raw = carets;
  }
  std::wstring_view text = raw;
  bool ascii = std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
  if (ascii) return std::string(text.begin(), text.end());
  if (utf8) return toUtf8(text);
  std::string out;
  for (wchar_t c : text) {
    if (c < 0x80) {
      out += char(c);
      continue;
    }
    std::string narrow = platform::toNarrow(std::wstring_view(&c, 1), iconvName);
    // An empty result or a question mark means the code page lacks the character. A real question
    // mark is ASCII and was written above.
    if (!narrow.empty() && narrow != "?") {
      out += narrow;
    } else if (unsigned(c) > 0xFFFF) {
      // 1F600 gives v = F600, hence D800 + 3D = D83D and DC00 + 200 = DE00.
      unsigned v = unsigned(c) - 0x10000;
      appendEscape(out, 0xD800 + (v >> 10));
      appendEscape(out, 0xDC00 + (v & 0x3FF));
    } else {
      appendEscape(out, unsigned(c));
    }
  }
  return out;
}

std::string iconvNameOfDwgCodepage(std::wstring_view dwgCodepage) {
  std::string name;
  for (wchar_t c : dwgCodepage) name += char(std::towupper(c));
  std::string candidate;
  // ANSI_1252 becomes CP1252, and DOS437 becomes CP437.
  if (name.rfind("ANSI_", 0) == 0) candidate = "CP" + name.substr(5);
  else if (name.rfind("DOS", 0) == 0) candidate = "CP" + name.substr(3);
  else if (name == "UTF8" || name == "UTF-8") candidate = "UTF-8";
  else candidate = name;
  if (candidate == "CP936") candidate = "GBK";
  return platform::isSupportedCodepage(candidate) ? candidate : std::string();
}

std::wstring dwgCodepageOfSystem(std::string_view systemCodepage) {
  std::string name;
  for (char c : systemCodepage) name += char(std::toupper((unsigned char)c));
  if (name == "GBK" || name == "GB2312" || name == "CP936" || name == "GB18030") return L"ANSI_936";
  if (name == "BIG5" || name == "CP950") return L"ANSI_950";
  if (name == "SHIFT_JIS" || name == "SJIS" || name == "CP932") return L"ANSI_932";
  if (name == "EUC-KR" || name == "CP949") return L"ANSI_949";
  if (name.rfind("CP", 0) == 0) return L"ANSI_" + std::wstring(name.begin() + 2, name.end());
  if (name.rfind("WINDOWS-", 0) == 0) return L"ANSI_" + std::wstring(name.begin() + 8, name.end());
  // Any other name, UTF-8 among them, gets the Latin code page.
  return L"ANSI_1252";
}

}  // namespace zyn::io
