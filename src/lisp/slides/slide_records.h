// Reading a slide: its header and its records, turned into chains of joined vectors, colour
// changes and solid fills for whoever draws or lists them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace zyn::slides {

inline constexpr std::size_t kSlideHeaderSize = 31;

// A position in slide dots. Arithmetic on it wraps at 16 bits, as the format's offsets do.
struct SlideDot {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  bool operator==(const SlideDot&) const = default;
};

struct SlideHeaderInfo {
  std::uint16_t highX = 0;
  std::uint16_t highY = 0;
  // The slide was made on a machine of the other byte order: every 2-byte word is swapped.
  bool swapped = false;
};

// Reads the header at the current position; false when it is short or not a slide's.
bool readSlideHeader(std::FILE* file, SlideHeaderInfo* header);

// What a slide's records come to. A chain is a run of points drawn as one line or polyline.
class SlideSink {
 public:
  virtual ~SlideSink() = default;
  virtual void startChain(SlideDot first) = 0;
  virtual void addPoint(SlideDot next) = 0;
  virtual void endChain() = 0;
  virtual void colour(int number) = 0;
  // The vertices in file order; complete is false when the fill was cut short.
  virtual void solidFill(const std::vector<SlideDot>& vertices, bool complete) = 0;
  // Whether a colour change ends the chain in progress (a listing) or not (drawing goes on).
  virtual bool colourEndsChain() const = 0;
};

// Reads records from the current position up to the end record, a short read or a malformed
// fill, and tells the sink what they draw. The last point starts at (highX, highY).
void walkSlide(std::FILE* file, const SlideHeaderInfo& header, SlideSink& sink);

}  // namespace zyn::slides
