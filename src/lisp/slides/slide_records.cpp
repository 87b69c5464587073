// The slide record format: vectors, offset vectors, common-endpoint vectors, colours, fills.
#include "lisp/slides/slide_records.h"

#include <cstring>

namespace zyn::slides {

namespace {

// "AutoCAD Slide", CR LF ^Z NUL, the type indicator V and level 2.
const unsigned char kSlideSignature[19] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'S', 'l',
                                           'i', 'd', 'e', 0x0D, 0x0A, 0x1A, 0x00, 0x56, 0x02};
constexpr std::uint16_t kTestNumber = 0x1234;
constexpr std::uint16_t kEndOfFile = 0xFC00;
constexpr std::uint16_t kSolidFill = 0xFD00;

std::uint16_t littleEndian(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint16_t swappedWord(std::uint16_t w) { return static_cast<std::uint16_t>(w << 8 | w >> 8); }

SlideDot moved(SlideDot dot, int dx, int dy) {
  return {static_cast<std::uint16_t>(dot.x + dx), static_cast<std::uint16_t>(dot.y + dy)};
}

class RecordReader {
 public:
  RecordReader(std::FILE* file, bool swapped) : file_(file), swapped_(swapped) {}

  bool word(std::uint16_t* value) {
    unsigned char bytes[2];
    if (std::fread(bytes, 1, 2, file_) != 2) return false;
    *value = swapped_ ? swappedWord(littleEndian(bytes)) : littleEndian(bytes);
    return true;
  }

  bool signedByte(int* value) {
    const int c = std::fgetc(file_);
    if (c == EOF) return false;
    *value = static_cast<signed char>(static_cast<unsigned char>(c));
    return true;
  }

  // A fill record: the flag word, then x and y.
  bool fillRecord(std::uint16_t* x, std::uint16_t* y) {
    std::uint16_t flag = 0;
    return word(&flag) && flag == kSolidFill && word(x) && word(y);
  }

 private:
  std::FILE* file_;
  bool swapped_;
};

class Walker {
 public:
  Walker(std::FILE* file, const SlideHeaderInfo& header, SlideSink& sink)
      : reader_(file, header.swapped), sink_(sink), last_{header.highX, header.highY} {}

  void run() {
    std::uint16_t w = 0;
    while (reader_.word(&w) && w != kEndOfFile && record(w)) {
    }
    endChain();
  }

 private:
  // One record; false when it was malformed, which ends the slide.
  bool record(std::uint16_t w) {
    const int high = w >> 8;
    const int low = static_cast<signed char>(w & 0xFF);
    if (w < 0x8000) return vector(w);
    if (high == 0xFB) return offsetVector(low);
    if (high == 0xFE) return commonEndpoint(low);
    if (high == 0xFF) {
      if (sink_.colourEndsChain()) endChain();
      sink_.colour(w & 0xFF);
      return true;
    }
    if (w == kSolidFill) return solidFill();
    return true;
  }

  bool vector(std::uint16_t fromX) {
    SlideDot from{fromX, 0};
    SlideDot to;
    if (!reader_.word(&from.y) || !reader_.word(&to.x) || !reader_.word(&to.y)) return false;
    if (open_ && last_ == to) {
      sink_.addPoint(from);
    } else if (open_ && last_ == from) {
      sink_.addPoint(to);
    } else {
      startChain(to, from);
    }
    last_ = from;
    return true;
  }

  bool offsetVector(int fromDx) {
    int fromDy = 0, toDx = 0, toDy = 0;
    if (!reader_.signedByte(&fromDy) || !reader_.signedByte(&toDx) || !reader_.signedByte(&toDy)) return false;
    const SlideDot to = moved(last_, toDx, toDy);
    const SlideDot from = moved(last_, fromDx, fromDy);
    last_ = from;
    startChain(to, from);
    return true;
  }

  bool commonEndpoint(int dx) {
    int dy = 0;
    if (!reader_.signedByte(&dy)) return false;
    if (!open_) {
      sink_.startChain(last_);
      open_ = true;
    }
    last_ = moved(last_, dx, dy);
    sink_.addPoint(last_);
    return true;
  }

  // The vertex count stands in the start record's x; a fill that breaks off is handed on with
  // the vertices read and ends the slide.
  bool solidFill() {
    endChain();
    std::uint16_t count = 0, ignored = 0;
    std::vector<SlideDot> vertices;
    if (!reader_.word(&count) || !reader_.word(&ignored)) {
      sink_.solidFill(vertices, false);
      return false;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
      SlideDot vertex;
      if (!reader_.fillRecord(&vertex.x, &vertex.y)) {
        sink_.solidFill(vertices, false);
        return false;
      }
      vertices.push_back(vertex);
    }
    const bool complete = reader_.fillRecord(&ignored, &ignored);
    sink_.solidFill(vertices, complete);
    return complete;
  }

  void startChain(SlideDot first, SlideDot second) {
    endChain();
    sink_.startChain(first);
    sink_.addPoint(second);
    open_ = true;
  }

  void endChain() {
    if (open_) sink_.endChain();
    open_ = false;
  }

  RecordReader reader_;
  SlideSink& sink_;
  SlideDot last_;
  bool open_ = false;
};

}  // namespace

bool readSlideHeader(std::FILE* file, SlideHeaderInfo* header) {
  unsigned char bytes[kSlideHeaderSize];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  if (std::memcmp(bytes, kSlideSignature, sizeof kSlideSignature) != 0) return false;
  header->swapped = littleEndian(bytes + 29) != kTestNumber;
  header->highX = littleEndian(bytes + 19);
  header->highY = littleEndian(bytes + 21);
  if (header->swapped) {
    header->highX = swappedWord(header->highX);
    header->highY = swappedWord(header->highY);
  }
  return true;
}

void walkSlide(std::FILE* file, const SlideHeaderInfo& header, SlideSink& sink) { Walker(file, header, sink).run(); }

}  // namespace zyn::slides
