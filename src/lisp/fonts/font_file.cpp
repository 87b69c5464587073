// Checked reads of a font file at offsets, through the host's byte streams.
#include "lisp/fonts/font_file.h"

#include "acfileio.h"

namespace zyn::fonts {

FontFile::~FontFile() { close(); }

bool FontFile::open(const ACHAR* path) {
  close();
  file_ = acfsOpen(path, L"rb");
  return measure();
}

bool FontFile::open(const char* narrowPath) {
  close();
  file_ = acfsOpen(narrowPath, "rb");
  return measure();
}

bool FontFile::measure() {
  if (file_ == nullptr) return false;
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    close();
    return false;
  }
  const long end = std::ftell(file_);
  if (end < 0) {
    close();
    return false;
  }
  size_ = static_cast<std::uint64_t>(end);
  return true;
}

void FontFile::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  size_ = 0;
}

bool FontFile::readAt(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>& out) {
  // The size is known, so a read that would run past the end is refused before it starts.
  if (file_ == nullptr || offset > size_ || count > size_ - offset) return false;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
  std::vector<std::uint8_t> bytes(count);
  if (count > 0 && std::fread(bytes.data(), 1, count, file_) != count) return false;
  out = std::move(bytes);
  return true;
}

}  // namespace zyn::fonts
