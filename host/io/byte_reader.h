// A bounded cursor over bytes of a file: every read checks what is left and says whether it fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zyn::io {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes, size_t pos = 0)
      : bytes_(bytes), pos_(pos <= bytes.size() ? pos : bytes.size()) {}

  size_t pos() const { return pos_; }
  size_t size() const { return bytes_.size(); }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ >= bytes_.size(); }

  // Words of two bytes are read little-endian, or big-endian once swapping is set.
  void setSwapWords(bool swap) { swap_ = swap; }

  bool seek(size_t pos) {
    if (pos > bytes_.size()) return false;
    pos_ = pos;
    return true;
  }
  bool skip(size_t n) {
    if (n > remaining()) return false;
    pos_ += n;
    return true;
  }
  bool u8(uint8_t& v) {
    if (remaining() < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool s8(int8_t& v) {
    uint8_t b;
    if (!u8(b)) return false;
    v = static_cast<int8_t>(b);
    return true;
  }
  bool u16(uint16_t& v) {
    if (remaining() < 2) return false;
    uint16_t lo = bytes_[pos_], hi = bytes_[pos_ + 1];
    v = swap_ ? static_cast<uint16_t>((lo << 8) | hi) : static_cast<uint16_t>((hi << 8) | lo);
    pos_ += 2;
    return true;
  }
  bool s16(int16_t& v) {
    uint16_t w;
    if (!u16(w)) return false;
    v = static_cast<int16_t>(w);
    return true;
  }
  bool u32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + i];
    pos_ += 4;
    return true;
  }
  // The bytes at the cursor up to (not including) a 0 byte, which is passed over; false when
  // no 0 byte comes before the end.
  bool cstring(std::string& s) {
    for (size_t i = pos_; i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) {
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), i - pos_);
        pos_ = i + 1;
        return true;
      }
    }
    return false;
  }
  std::span<const uint8_t> rest() const { return bytes_.subspan(pos_); }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool swap_ = false;
};

}  // namespace zyn::io
