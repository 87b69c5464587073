// Fuzz target: any bytes after the bigfont signature, read as the big font of a text of the
// codes its first index entries name, with a small font of one '?'.
#include <cstddef>
#include <cstring>
#include <vector>

#include "fonts_fuzz_support.h"

namespace {

const std::string& questionFont() {
  // A shapes font of one '?': index (0, 6) and ('?', 5), then shape 0 (height 10) and '?'.
  static const std::string font = [] {
    std::string f("AutoCAD-86 shapes 1.0\r\n\x1a\0\0\0\0\x02\0\0\0\x06\0?\0\x05\0", 38);
    f += std::string("S\0\x0a\0\0\0", 6);
    f += std::string("Q\0\x01\x10\0", 5);
    return f;
  }();
  return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const char* signature = "AutoCAD-86 bigfont 1";
  if (bytes.size() >= 20) std::memcpy(bytes.data(), signature, 20);
  fonts_fuzz::writeFont("B.SHX", bytes.data(), bytes.size());
  const std::string& q = questionFont();
  fonts_fuzz::writeFont("Q.SHX", reinterpret_cast<const uint8_t*>(q.data()), q.size());
  // Codes of the first entries of the index, as the file holds them.
  std::string text = "A";
  if (bytes.size() >= 31) {
    const int ranges = static_cast<int16_t>(bytes[29] | bytes[30] << 8);
    const size_t indexAt = 31 + 4 * static_cast<size_t>(ranges > 0 ? ranges : 0);
    for (size_t i = 1; i <= 16 && indexAt + 8 * i + 2 <= bytes.size(); ++i) {
      const unsigned char hi = bytes[indexAt + 8 * i + 1], lo = bytes[indexAt + 8 * i];
      if (hi < 0xA0 || lo == 0) continue;
      text += static_cast<char>(hi);
      text += static_cast<char>(lo);
    }
  }
  text += "\xB0\xA1";
  fonts_fuzz::convert(text, L"Q", L"B");
  return 0;
}
