// Slides and slide libraries made byte by byte for the tests, and a plain reading of a library's
// directory, both straight from the file layout.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace slides_test {

// Records of a slide, little-endian unless the slide is made swapped.
class SlideBytes {
 public:
  SlideBytes(std::uint16_t highX, std::uint16_t highY, bool bigEndian = false);
  SlideBytes& vector(int fromX, int fromY, int toX, int toY);
  SlideBytes& offsetVector(int fromDx, int fromDy, int toDx, int toDy);
  SlideBytes& commonEndpoint(int dx, int dy);
  SlideBytes& colour(int number);
  // A complete fill: start record, vertices, end record.
  SlideBytes& fill(const std::vector<std::pair<int, int>>& vertices);
  SlideBytes& word(int value);
  SlideBytes& byte(int value);
  SlideBytes& end();
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  bool bigEndian_;
};

// A slide of `vectors` vectors that differ with the seed, so that slides made with different
// seeds have different bytes.
std::string slideOf(int seed, int vectors);

// A library member as made for a test.
struct Member {
  std::string name;
  std::string stamp;
  std::string data;
};

// Header, entries in the layout of this module's writer, a 36-byte zero terminator, the data.
std::string libraryBytes(const std::vector<Member>& members);

// A directory entry as it lies in a file.
struct Entry {
  std::string name;   // NUL-terminated from byte 0
  std::string stamp;  // NUL-terminated from byte 10
  std::uint32_t offset = 0;
  std::string raw;    // all 36 bytes
};

// The entries of a well-formed library up to its terminator, each with the data of its slide
// (to the next entry's offset, the last one to the end of the file). ok is false when the
// library is not well formed.
struct Library {
  bool ok = false;
  std::vector<Entry> entries;
  std::vector<std::string> data;
  std::size_t terminatorAt = 0;
};
Library readLibrary(const std::string& bytes);

std::string libraryHeader();
std::uint32_t littleEndian32(const std::string& bytes, std::size_t at);

// Files of the test folders.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

// A LISP string literal of a path (no character of a path here needs escaping but \).
std::string lispPath(const std::filesystem::path& path);

}  // namespace slides_test
