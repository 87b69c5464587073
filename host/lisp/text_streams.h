// Streams of the files LISP opens: text decoded on the way in and encoded on the way out, so
// that everything inside the interpreter reads and writes UTF-8.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zyn::lisp {

// An encoding named as open takes it: "utf8", "utf8-sig" (UTF-8 written with a byte-order
// mark), "utf16le", "utf16be", "ansi" (the system code page) or a code page the host knows
// ("GBK", "CP1252", ...); letter case, '-' and '_' are ignored in the Unicode names.
struct TextEncodingName {
  enum Kind { Utf8, Utf8Sig, Codepage } kind = Utf8;
  std::string codepage;  // for Codepage: the iconv name
};
// Nothing for a name the host does not know; the empty name is the default (detected on read).
// "ansi" is the system code page given.
std::optional<TextEncodingName> parseEncodingName(std::wstring_view name, std::string_view systemCodepage);

// A stream of the text of `bytes` as UTF-8: decoded with the encoding when one is given,
// otherwise UTF-8 when the whole text is valid UTF-8, else the system code page given. Null
// when no temporary stream can be made.
std::FILE* decodedReader(std::string_view bytes, const std::optional<TextEncodingName>& encoding,
                         std::string_view systemCodepage);

// A stream that takes UTF-8 and writes it to `target` in the encoding; closing it closes the
// target. A UTF-8 encoding gives the target itself (after the byte-order mark for utf8-sig
// when `atStart`).
std::FILE* encodingWriter(std::FILE* target, const TextEncodingName& encoding, bool atStart);

}  // namespace zyn::lisp
