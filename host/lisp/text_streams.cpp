// Decoding and encoding streams for the files LISP opens.
#include "lisp/text_streams.h"

#include <string>

#include "platform/codepage.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"

namespace zyn::lisp {

namespace {

std::string simplified(std::wstring_view name) {
  std::string out;
  for (wchar_t c : name) {
    if (c == L'-' || c == L'_') continue;
    if (c > 0x7F) return "?";
    out += static_cast<char>(c >= L'A' && c <= L'Z' ? c + 32 : c);
  }
  return out;
}

// The UTF-8 prefix of `bytes` that ends on a whole character; the rest waits for more bytes.
size_t completePrefix(std::string_view bytes) {
  size_t n = bytes.size();
  size_t back = 0;
  while (back < 4 && back < n && (static_cast<unsigned char>(bytes[n - 1 - back]) & 0xC0) == 0x80) ++back;
  if (back == n) return n;
  auto lead = static_cast<unsigned char>(bytes[n - 1 - back]);
  size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return need > back + 1 ? n - 1 - back : n;
}

struct Encoder {
  std::FILE* target;
  std::string codepage;
  std::string carry;
};

bool writeConverted(Encoder& e, std::string_view utf8) {
  if (utf8.empty()) return true;
  std::string narrow = platform::toNarrow(fromUtf8(utf8), e.codepage);
  return std::fwrite(narrow.data(), 1, narrow.size(), e.target) == narrow.size();
}

ssize_t encoderWrite(void* cookie, const char* buf, size_t size) {
  auto& e = *static_cast<Encoder*>(cookie);
  e.carry.append(buf, size);
  size_t whole = completePrefix(e.carry);
  if (!writeConverted(e, std::string_view(e.carry).substr(0, whole))) return -1;
  e.carry.erase(0, whole);
  return static_cast<ssize_t>(size);
}

int encoderClose(void* cookie) {
  auto* e = static_cast<Encoder*>(cookie);
  bool ok = writeConverted(*e, e->carry);
  ok = std::fclose(e->target) == 0 && ok;
  delete e;
  return ok ? 0 : EOF;
}

}  // namespace

std::optional<TextEncodingName> parseEncodingName(std::wstring_view name, std::string_view systemCodepage) {
  std::string s = simplified(name);
  if (s.empty() || s == "utf8") return TextEncodingName{TextEncodingName::Utf8, {}};
  if (s == "utf8sig") return TextEncodingName{TextEncodingName::Utf8Sig, {}};
  if (s == "utf16le" || s == "unicode") return TextEncodingName{TextEncodingName::Codepage, "UTF-16LE"};
  if (s == "utf16be") return TextEncodingName{TextEncodingName::Codepage, "UTF-16BE"};
  if (s == "ansi") return TextEncodingName{TextEncodingName::Codepage, std::string(systemCodepage)};
  std::string codepage = toUtf8(name);
  if (!platform::isSupportedCodepage(codepage)) return std::nullopt;
  return TextEncodingName{TextEncodingName::Codepage, codepage};
}

std::FILE* decodedReader(std::string_view bytes, const std::optional<TextEncodingName>& encoding,
                         std::string_view systemCodepage) {
  std::wstring text;
  if (!encoding) {
    text = platform::decodeText(bytes, systemCodepage);
  } else if (encoding->kind == TextEncodingName::Codepage) {
    text = platform::toWide(bytes, encoding->codepage);
    if (!text.empty() && text.front() == L'\xFEFF') text.erase(0, 1);
  } else {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    text = fromUtf8(bytes);
  }
  std::FILE* stream = std::tmpfile();
  if (!stream) return nullptr;
  std::string utf8 = toUtf8(text);
  if (std::fwrite(utf8.data(), 1, utf8.size(), stream) != utf8.size()) {
    std::fclose(stream);
    return nullptr;
  }
  std::rewind(stream);
  return stream;
}

std::FILE* encodingWriter(std::FILE* target, const TextEncodingName& encoding, bool atStart) {
  if (encoding.kind == TextEncodingName::Utf8Sig && atStart) std::fwrite("\xEF\xBB\xBF", 1, 3, target);
  if (encoding.kind != TextEncodingName::Codepage) return target;
  auto* e = new Encoder{target, encoding.codepage, {}};
  cookie_io_functions_t functions{};
  functions.write = encoderWrite;
  functions.close = encoderClose;
  std::FILE* stream = fopencookie(e, "w", functions);
  if (!stream) {
    delete e;
    std::fclose(target);
  }
  return stream;
}

}  // namespace zyn::lisp
