// Slides and slide libraries: headers, the vector, offset, common-endpoint, colour and fill
// records, and the library directory.
#include "io/slide_reader.h"

#include <cstring>

#include "io/byte_reader.h"

namespace zyn::io {
namespace {

constexpr char kSlideId[] = "AutoCAD Slide\r\n\x1a";  // 17 bytes with its terminating 0
constexpr size_t kSlideIdSize = 17;
constexpr char kLibraryHeader[32] = "AutoCAD Slide Library 1.0\r\n\x1a";
constexpr size_t kLibraryHeaderSize = 32;

std::string at(size_t offset) { return " at byte " + std::to_string(offset); }

double readDouble(ByteReader& r, bool& ok) {
  uint8_t raw[8];
  for (uint8_t& b : raw) ok = r.u8(b) && ok;
  double d = 0.0;
  std::memcpy(&d, raw, sizeof d);  // the old header keeps the writer's own double
  return d;
}

bool readHeader(ByteReader& r, Slide& s) {
  auto bytes = r.rest();
  if (bytes.size() < kSlideIdSize + 2 || std::memcmp(bytes.data(), kSlideId, kSlideIdSize) != 0) {
    s.problems.push_back("not a slide: the file does not begin with the slide header");
    return false;
  }
  r.skip(kSlideIdSize);
  uint8_t type = 0, level = 0;
  r.u8(type);
  r.u8(level);
  if (type != 'V') {
    s.problems.push_back("not a slide: unknown slide type " + std::to_string(type) + at(17));
    return false;
  }
  if (level != 1 && level != 2) {
    s.problems.push_back("unknown slide level " + std::to_string(level) + at(18));
    return false;
  }
  s.level = level;
  bool ok = r.u16(s.highX) && r.u16(s.highY);
  if (level == 1) {
    // The old header: the aspect ratio as a double, the fill flag and a filler byte, all in the
    // writing machine's order, which was little-endian on the machines that wrote them.
    s.aspect = readDouble(r, ok);
    ok = r.skip(3) && ok;
  } else {
    uint32_t aspect = 0;
    uint16_t fill = 0, test = 0;
    ok = r.u32(aspect) && r.u16(fill) && r.u16(test) && ok;
    s.aspect = aspect / 1e7;
    if (ok && test == 0x3412) {
      s.swappedBytes = true;
      s.highX = static_cast<uint16_t>((s.highX >> 8) | (s.highX << 8));
      s.highY = static_cast<uint16_t>((s.highY >> 8) | (s.highY << 8));
      r.setSwapWords(true);
    } else if (ok && test != 0x1234) {
      s.problems.push_back("unknown byte-order mark in the slide header; read as little-endian");
    }
  }
  if (!ok) {
    s.problems.push_back("the slide header is cut short");
    return false;
  }
  if (s.highX == 0 || s.highY == 0) {
    s.problems.push_back("the slide header gives a screen of no size");
    return false;
  }
  return true;
}

struct RecordState {
  uint16_t lastX = 0, lastY = 0;
  int colour = 7;
};

uint16_t offsetBy(uint16_t v, int8_t d) { return static_cast<uint16_t>(v + d); }

void addVector(Slide& s, const RecordState& st, uint16_t fx, uint16_t fy, uint16_t tx, uint16_t ty) {
  SlideRecord rec;
  rec.vector = {{fx, fy}, {tx, ty}, st.colour};
  s.records.push_back(rec);
}

// One fill: the start record (its x the vertex count) is read; then the vertices and the end
// record. False when a record is cut short or is not a fill record.
bool readFill(ByteReader& r, Slide& s, const RecordState& st, uint16_t count) {
  SlideRecord rec;
  rec.kind = SlideRecord::Kind::Fill;
  rec.fill.colour = st.colour;
  for (uint16_t i = 0; i <= count; ++i) {
    size_t where = r.pos();
    uint16_t w = 0, x = 0, y = 0;
    if (!r.u16(w) || !r.u16(x) || !r.u16(y)) {
      s.problems.push_back("the slide ends inside a solid fill" + at(where));
      if (rec.fill.vertices.size() >= 3) s.records.push_back(rec);
      return false;
    }
    if (w != 0xFD00) {
      s.problems.push_back("a solid fill record is not one" + at(where));
      if (rec.fill.vertices.size() >= 3) s.records.push_back(rec);
      return false;
    }
    if (i < count) rec.fill.vertices.push_back({x, y});
  }
  if (rec.fill.vertices.size() >= 3) s.records.push_back(rec);
  return true;
}

void readRecords(ByteReader& r, Slide& s) {
  RecordState st;
  st.lastX = s.highX;
  st.lastY = s.highY;
  while (true) {
    size_t where = r.pos();
    uint16_t w = 0;
    if (!r.u16(w)) {
      s.problems.push_back("the slide ends without its end record" + at(where));
      return;
    }
    uint8_t high = w >> 8, low = w & 0xFF;
    bool ok = true;
    if (w < 0x8000) {
      uint16_t fy = 0, tx = 0, ty = 0;
      ok = r.u16(fy) && r.u16(tx) && r.u16(ty);
      if (ok) {
        addVector(s, st, w, fy, tx, ty);
        st.lastX = w, st.lastY = fy;
      }
    } else if (high == 0xFB) {
      int8_t fdy = 0, tdx = 0, tdy = 0;
      ok = r.s8(fdy) && r.s8(tdx) && r.s8(tdy);
      if (ok) {
        uint16_t fx = offsetBy(st.lastX, static_cast<int8_t>(low)), fy = offsetBy(st.lastY, fdy);
        addVector(s, st, fx, fy, offsetBy(st.lastX, tdx), offsetBy(st.lastY, tdy));
        st.lastX = fx, st.lastY = fy;
      }
    } else if (w == 0xFC00) {
      s.complete = true;
      return;
    } else if (w == 0xFD00) {
      uint16_t count = 0, y = 0;
      ok = r.u16(count) && r.u16(y);
      if (ok && !readFill(r, s, st, count)) return;
    } else if (high == 0xFE) {
      int8_t dy = 0;
      ok = r.s8(dy);
      if (ok) {
        uint16_t nx = offsetBy(st.lastX, static_cast<int8_t>(low)), ny = offsetBy(st.lastY, dy);
        addVector(s, st, st.lastX, st.lastY, nx, ny);
        st.lastX = nx, st.lastY = ny;
      }
    } else if (high == 0xFF) {
      st.colour = low;
    }
    if (!ok) {
      s.problems.push_back("the slide ends inside a record" + at(where));
      return;
    }
  }
}

}  // namespace

Slide readSlide(std::span<const uint8_t> bytes) {
  Slide s;
  ByteReader r(bytes);
  if (!readHeader(r, s)) return s;
  s.readable = true;
  readRecords(r, s);
  return s;
}

SlideLibrary readSlideLibrary(std::span<const uint8_t> bytes) {
  SlideLibrary lib;
  if (bytes.size() < kLibraryHeaderSize ||
      std::memcmp(bytes.data(), kLibraryHeader, kLibraryHeaderSize) != 0) {
    lib.problems.push_back("not a slide library: the file does not begin with the library header");
    return lib;
  }
  lib.readable = true;
  ByteReader r(bytes, kLibraryHeaderSize);
  std::vector<SlideLibraryEntry> found;
  while (true) {
    size_t where = r.pos();
    auto entry = r.rest();
    if (entry.size() < 36) {
      lib.problems.push_back("the library directory ends without its terminator" + at(where));
      break;
    }
    if (entry[0] == 0) break;
    size_t nameLength = 0;
    while (nameLength < 32 && entry[nameLength] != 0) ++nameLength;
    SlideLibraryEntry e;
    e.name.assign(reinterpret_cast<const char*>(entry.data()), nameLength);
    r.skip(32);
    r.u32(e.offset);
    found.push_back(e);
  }
  for (size_t i = 0; i < found.size(); ++i) {
    SlideLibraryEntry e = found[i];
    // A slide runs to the next slide's data; the last (or one followed by an offset that
    // cannot be right) runs to the end of the file.
    uint64_t end = bytes.size();
    if (i + 1 < found.size() && found[i + 1].offset > e.offset && found[i + 1].offset <= bytes.size())
      end = found[i + 1].offset;
    if (e.offset >= bytes.size()) {
      lib.problems.push_back("slide " + e.name + " of the library lies outside the file");
      continue;
    }
    e.length = static_cast<uint32_t>(end - e.offset);
    lib.entries.push_back(e);
  }
  return lib;
}

const SlideLibraryEntry* findLibrarySlide(const SlideLibrary& library, const std::string& name) {
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  std::string wanted = lower(name);
  for (const SlideLibraryEntry& e : library.entries)
    if (lower(e.name) == wanted) return &e;
  return nullptr;
}

}  // namespace zyn::io
