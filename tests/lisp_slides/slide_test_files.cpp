// Making slides and libraries for the tests and reading a library's directory.
#include "slide_test_files.h"

#include <fstream>

namespace slides_test {

SlideBytes::SlideBytes(std::uint16_t highX, std::uint16_t highY, bool bigEndian) : bigEndian_(bigEndian) {
  bytes_ = std::string("AutoCAD Slide\r\n\x1a", 16) + std::string(1, '\0') + "V" + std::string(1, '\x02');
  word(highX).word(highY);
  bytes_ += std::string("\x00\x00\x00\x00", 4);  // aspect ratio, unused
  word(0);                                        // hardware fill flag, unused
  word(0x1234);                                   // the test number in the maker's byte order
}

SlideBytes& SlideBytes::word(int value) {
  const char low = static_cast<char>(value & 0xFF), high = static_cast<char>((value >> 8) & 0xFF);
  bytes_ += bigEndian_ ? std::string{high, low} : std::string{low, high};
  return *this;
}

SlideBytes& SlideBytes::byte(int value) {
  bytes_ += static_cast<char>(value & 0xFF);
  return *this;
}

SlideBytes& SlideBytes::vector(int fromX, int fromY, int toX, int toY) { return word(fromX).word(fromY).word(toX).word(toY); }

SlideBytes& SlideBytes::offsetVector(int fromDx, int fromDy, int toDx, int toDy) {
  return word(0xFB00 | (fromDx & 0xFF)).byte(fromDy).byte(toDx).byte(toDy);
}

SlideBytes& SlideBytes::commonEndpoint(int dx, int dy) { return word(0xFE00 | (dx & 0xFF)).byte(dy); }

SlideBytes& SlideBytes::colour(int number) { return word(0xFF00 | number); }

SlideBytes& SlideBytes::fill(const std::vector<std::pair<int, int>>& vertices) {
  word(0xFD00).word(static_cast<int>(vertices.size())).word(0);
  for (auto [x, y] : vertices) word(0xFD00).word(x).word(y);
  return word(0xFD00).word(0).word(0);
}

SlideBytes& SlideBytes::end() { return word(0xFC00); }

std::string libraryHeader() { return std::string("AutoCAD Slide Library 1.0\r\n\x1a\0\0\0\0", 32); }

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

namespace {

std::string entryBytes(const std::string& name, const std::string& stamp, std::uint32_t offset) {
  std::string entry(36, '\0');
  entry.replace(0, name.size(), name);
  entry.replace(10, stamp.size(), stamp);
  for (int i = 0; i < 4; ++i) entry[32 + i] = static_cast<char>(offset >> (8 * i));
  return entry;
}

std::string cString(const std::string& bytes, std::size_t at, std::size_t room) {
  const std::string field = bytes.substr(at, room);
  return field.substr(0, field.find('\0'));
}

}  // namespace

std::string slideOf(int seed, int vectors) {
  SlideBytes slide(1000, 900);
  for (int i = 0; i < vectors; ++i) slide.vector(seed + i, i, seed, i + 1);
  return slide.end().bytes();
}

std::string libraryBytes(const std::vector<Member>& members) {
  std::string directory, data;
  std::uint32_t offset = static_cast<std::uint32_t>(32 + 36 * (members.size() + 1));
  for (const Member& m : members) {
    directory += entryBytes(m.name, m.stamp, offset);
    data += m.data;
    offset += static_cast<std::uint32_t>(m.data.size());
  }
  return libraryHeader() + directory + std::string(36, '\0') + data;
}

Library readLibrary(const std::string& bytes) {
  Library library;
  if (bytes.compare(0, 32, libraryHeader()) != 0) return library;
  std::size_t at = 32;
  for (; at + 36 <= bytes.size() && bytes[at] != '\0'; at += 36) {
    Entry e;
    e.raw = bytes.substr(at, 36);
    e.name = cString(bytes, at, 32);
    e.stamp = cString(bytes, at + 10, 22);
    e.offset = littleEndian32(bytes, at + 32);
    library.entries.push_back(e);
  }
  if (at + 36 > bytes.size()) return library;
  library.terminatorAt = at;
  for (std::size_t i = 0; i < library.entries.size(); ++i) {
    const std::size_t start = library.entries[i].offset;
    const std::size_t end = i + 1 < library.entries.size() ? library.entries[i + 1].offset : bytes.size();
    if (start > end || end > bytes.size()) return library;
    library.data.push_back(bytes.substr(start, end - start));
  }
  library.ok = true;
  return library;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string lispPath(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace slides_test
