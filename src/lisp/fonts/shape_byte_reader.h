// Reading the bytes of one shape in order, as the drawing and the transforming of glyphs do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zyn::fonts {

struct ShapeByteReader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;

  // The next byte; false at the end of the data, which ends the shape like its end byte.
  bool next(std::uint8_t& b) {
    if (at >= bytes.size()) return false;
    b = bytes[at++];
    return true;
  }
  // The next byte read as a signed offset (-128 to 127).
  bool nextSigned(int& v) {
    std::uint8_t b;
    if (!next(b)) return false;
    v = static_cast<std::int8_t>(b);
    return true;
  }
  // Passes over n bytes; false, with the reader at the end, when fewer are left.
  bool skip(std::size_t n) {
    if (bytes.size() - at < n) {
      at = bytes.size();
      return false;
    }
    at += n;
    return true;
  }
};

}  // namespace zyn::fonts
