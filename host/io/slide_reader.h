// The host's reader of slides (SLD, levels 1 and 2) and slide libraries (SLB).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zyn::io {

struct SlideDot {
  int x = 0, y = 0;  // screen dots, 0 to 65535
};

// The records of a slide that draw, in file order, each with the colour in force.
struct SlideVector {
  SlideDot from, to;
  int colour = 7;
};
struct SlideFill {
  std::vector<SlideDot> vertices;
  int colour = 7;
};
struct SlideRecord {
  enum class Kind { Vector, Fill } kind = Kind::Vector;
  SlideVector vector;
  SlideFill fill;
};

struct Slide {
  bool readable = false;  // the header was a slide header; nothing else is read without it
  int level = 0;          // 1 (the old header) or 2
  uint16_t highX = 0, highY = 0;
  double aspect = 0.0;       // screen width over height, as the header gives it
  bool swappedBytes = false;  // written on a machine of the other byte order
  bool complete = false;      // the end-of-file record was reached
  std::vector<SlideRecord> records;
  std::vector<std::string> problems;  // what was wrong, each with the byte offset in the slide
};

// Reads a slide from its bytes. A malformed record ends the reading: what came before it is
// kept and the problem is named.
Slide readSlide(std::span<const uint8_t> bytes);

struct SlideLibraryEntry {
  std::string name;   // as stored (narrow, the system code page)
  uint32_t offset = 0;
  uint32_t length = 0;  // up to the next slide's data or the end of the file
};

struct SlideLibrary {
  bool readable = false;  // the 32-byte header matched
  std::vector<SlideLibraryEntry> entries;
  std::vector<std::string> problems;
};

// Reads a library's header and directory; entries whose data lies outside the file are left
// out with a problem named.
SlideLibrary readSlideLibrary(std::span<const uint8_t> bytes);

// The entry whose name equals the given one, letter case ignored.
const SlideLibraryEntry* findLibrarySlide(const SlideLibrary& library, const std::string& name);

}  // namespace zyn::io
