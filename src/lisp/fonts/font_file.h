// A font file opened through the host's file calls, read at offsets; every read is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "adsdef.h"

namespace zyn::fonts {

class FontFile {
 public:
  FontFile() = default;
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  bool open(const ACHAR* path);
  bool open(const char* narrowPath);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  std::uint64_t size() const { return size_; }

  // Exactly `count` bytes at `offset`; false (and `out` unchanged in size) when the file ends first.
  bool readAt(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>& out);

 private:
  bool measure();
  std::FILE* file_ = nullptr;
  std::uint64_t size_ = 0;
};

// Little-endian numbers inside a byte buffer; the caller has checked the bounds.
inline std::uint16_t u16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::int16_t s16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(u16At(b, at));
}
inline std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace zyn::fonts
