// Decoding of the text files the host reads: LISP sources, input scripts, files opened by LISP.
#pragma once

#include <string>
#include <string_view>

namespace zyn::platform {

enum class TextEncoding { Utf8, Codepage };

// UTF-8 when the whole text is valid UTF-8, else the system code page.
TextEncoding detectTextEncoding(std::string_view bytes);

// The text as wide characters: UTF-8 (a leading byte-order mark dropped) when the whole text is
// valid UTF-8, else the given code page. Bytes that do not decode become U+FFFD.
std::wstring decodeText(std::string_view bytes, std::string_view codepage);
// A LISP source or an input script: decodeText in the system code page given.
inline std::wstring decodeSourceText(std::string_view bytes, std::string_view systemCodepage) {
  return decodeText(bytes, systemCodepage);
}

// Reads a whole file of this machine and decodes it as above, in the system code page given
// where it is not UTF-8. False, with a message a person can act on in *error, when the file
// cannot be read.
bool readTextFile(const std::string& hostPath, std::string_view systemCodepage, std::wstring* text,
                  std::string* error);

}  // namespace zyn::platform
