// Text-file decoding: whole-file UTF-8 detection, otherwise the system code page.
#include "platform/text_encoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace zyn::platform {

TextEncoding detectTextEncoding(std::string_view bytes) {
  return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Codepage;
}

std::wstring decodeText(std::string_view bytes, std::string_view codepage) {
  // Decoding as UTF-8 tells on the way whether the text is UTF-8: one pass over a UTF-8 source.
  std::wstring text;
  if (!decodeValidUtf8(bytes, text)) return toWide(bytes, codepage);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.erase(0, 1);
  return text;
}

bool readTextFile(const std::string& hostPath, std::string_view systemCodepage, std::wstring* text,
                  std::string* error) {
  // A folder or a device (which may never end) is no text file.
  std::error_code ec;
  auto status = std::filesystem::status(hostPath, ec);
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    if (error) {
      *error = std::filesystem::is_directory(status) ? "cannot read " + hostPath + ": it is a folder"
                                                     : "cannot read " + hostPath + ": it is not a plain file";
    }
    return false;
  }
  std::FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) {
    if (error) *error = "cannot open " + hostPath + ": " + std::strerror(errno);
    return false;
  }
  std::string bytes;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  bool failed = std::ferror(f) != 0;
  int savedErrno = errno;
  std::fclose(f);
  if (failed) {
    if (error) *error = "cannot read " + hostPath + ": " + std::strerror(savedErrno);
    return false;
  }
  *text = decodeText(bytes, systemCodepage);
  return true;
}

}  // namespace zyn::platform
