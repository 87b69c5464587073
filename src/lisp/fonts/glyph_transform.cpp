// Decoding, transforming and encoding glyphs for the big-font writer.
#include "lisp/fonts/glyph_transform.h"

#include <cmath>
#include <cstdlib>

#include "lisp/fonts/shape_byte_reader.h"

namespace zyn::fonts {

namespace {

// Steps of the sixteen vector directions in half units (a half step is length / 2, truncated).
constexpr int kHalvesX[16] = {2, 2, 2, 1, 0, -1, -2, -2, -2, -2, -2, -1, 0, 1, 2, 2};
constexpr int kHalvesY[16] = {0, 1, 2, 2, 2, 2, 2, 1, 0, -1, -2, -2, -2, -2, -2, -1};

int vectorStep(int length, int halves) {
  if (halves == 0) return 0;
  const int sign = halves < 0 ? -1 : 1;
  return sign * (std::abs(halves) == 2 ? length : length / 2);
}

// The point on the boundary of octant k of a circle of radius r, relative to its centre.
void octantPoint(int r, int k, int* x, int* y) {
  const int d = static_cast<int>(r / std::sqrt(2.0));
  static constexpr int kx[8][2] = {{1, 0}, {0, 1}, {0, 0}, {0, -1}, {-1, 0}, {0, -1}, {0, 0}, {0, 1}};
  static constexpr int ky[8][2] = {{0, 0}, {0, 1}, {1, 0}, {0, 1}, {0, 0}, {0, -1}, {-1, 0}, {0, -1}};
  // Each coordinate is r times the first factor plus d times the second.
  *x = kx[k][0] * r + kx[k][1] * d;
  *y = ky[k][0] * r + ky[k][1] * d;
}

class Decoder {
 public:
  explicit Decoder(const std::vector<std::uint8_t>& data) : in_{data} {}

  std::vector<PointRecord> run() {
    std::uint8_t nameByte;
    while (in_.next(nameByte) && nameByte != 0) {
    }
    std::uint8_t code;
    while (next(code)) command(code, true);
    return std::move(records_);
  }

 private:
  bool next(std::uint8_t& b) { return in_.next(b); }
  bool nextSigned(int& v) { return in_.nextSigned(v); }
  void skip(std::size_t n) { in_.skip(n); }
  void moveBy(int dx, int dy, std::uint8_t flag, bool keep) {
    if (!keep) return;
    x_ += dx;
    y_ += dy;
    records_.push_back({flag, x_, y_});
  }
  std::uint8_t penFlag() const { return penDown_ ? 1 : 0; }

  void chord(int r, std::uint8_t s, bool keep) {
    const int start = (s >> 4) & 7;
    const int count = s & 7;
    const int end = (s & 0x80) ? ((start - count) % 8 + 8) % 8 : (start + count) % 8;
    int sx, sy, ex, ey;
    octantPoint(r, start, &sx, &sy);
    octantPoint(r, end, &ex, &ey);
    moveBy(ex - sx, ey - sy, penFlag(), keep);
  }

  // One command; with keep false it is read with its operands and has no effect.
  void command(std::uint8_t code, bool keep) {
    int dx = 0, dy = 0;
    std::uint8_t b = 0, s = 0;
    switch (code) {
      case 0:
      case 5:
      case 6: return;
      case 1:
        if (keep) penDown_ = true;
        return;
      case 2:
        if (keep) penDown_ = false;
        return;
      case 3:
      case 4:
      case 7: skip(1); return;
      case 8:
        if (nextSigned(dx) && nextSigned(dy)) moveBy(dx, dy, penFlag(), keep);
        return;
      case 9:
        while (nextSigned(dx) && nextSigned(dy) && (dx != 0 || dy != 0)) moveBy(dx, dy, penFlag(), keep);
        return;
      case 10:
        if (next(b) && next(s)) chord(b, s, keep);
        return;
      case 11:
        skip(3);
        if (next(b) && next(s)) chord(b, s, keep);
        return;
      case 12:
        if (nextSigned(dx) && nextSigned(dy) && next(b)) moveBy(dx, dy, b, keep);
        return;
      case 13:
        while (nextSigned(dx) && nextSigned(dy) && (dx != 0 || dy != 0)) skip(1);
        return;
      case 14:
        if (next(b)) command(b, false);
        return;
      default: {
        const int length = code >> 4;
        const int dir = code & 0x0F;
        moveBy(vectorStep(length, kHalvesX[dir]), vectorStep(length, kHalvesY[dir]), penFlag(), keep);
        return;
      }
    }
  }

  ShapeByteReader in_;
  int x_ = 0, y_ = 0;
  bool penDown_ = false;
  std::vector<PointRecord> records_;
};

// Differences that fit one signed byte each.
bool fits(int d) { return d >= -127 && d <= 127; }

// Appends a difference as moves that each fit a signed byte: one that does not fit is halved
// (d / 2 then d - d / 2 in each coordinate), and a half that still does not fit is halved again.
void appendPairs(std::vector<std::uint8_t>& out, int dx, int dy, bool withCode8) {
  if (fits(dx) && fits(dy)) {
    if (withCode8) out.push_back(8);
    out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(dx)));
    out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(dy)));
    return;
  }
  const int hx = dx / 2, hy = dy / 2;
  appendPairs(out, hx, hy, withCode8);
  appendPairs(out, dx - hx, dy - hy, withCode8);
}

std::uint8_t signedByte(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

// Coordinates stay in the range of the records' signed 16 bits.
int clampCoordinate(double v) {
  if (v > 32767) return 32767;
  if (v < -32767) return -32767;
  return static_cast<int>(std::round(v));
}

}  // namespace

std::vector<PointRecord> decodeGlyph(const std::vector<std::uint8_t>& data) { return Decoder(data).run(); }

void transformGlyph(std::vector<PointRecord>& records, const GlyphTransform& t) {
  for (PointRecord& r : records) {
    r.x = clampCoordinate(t.a * (r.x - t.c * t.height));
    r.y = clampCoordinate(t.b * (r.y - t.d * t.height));
  }
}

std::vector<std::uint8_t> encodeGlyph(const std::vector<PointRecord>& records) {
  std::vector<std::uint8_t> out = {0x30, 0, 7, 1};
  if (!records.empty()) {
    // A pen-up move to the first record.
    appendPairs(out, records[0].x, records[0].y, true);
    bool penDown = false;
    for (std::size_t i = 1; i < records.size(); ++i) {
      const PointRecord& r = records[i];
      const int dx = r.x - records[i - 1].x, dy = r.y - records[i - 1].y;
      if (r.flag == 0 && penDown) {
        if (i + 1 == records.size()) break;
        out.push_back(2);
        penDown = false;
      } else if (r.flag == 1 && !penDown) {
        out.push_back(1);
        penDown = true;
      }
      if (dx == 0 && dy == 0) continue;
      if (r.flag == 1) {
        std::size_t k = 1;
        while (i + k < records.size() && records[i + k].flag == 1) ++k;
        if (k < 3) {
          appendPairs(out, dx, dy, true);
          continue;
        }
        out.push_back(9);
        for (std::size_t j = i; j < i + k; ++j) {
          const int px = records[j].x - records[j - 1].x, py = records[j].y - records[j - 1].y;
          if (px != 0 || py != 0) appendPairs(out, px, py, false);
        }
        out.push_back(0);
        out.push_back(0);
        i += k - 1;
        continue;
      }
      if (r.flag == 0) {
        appendPairs(out, dx, dy, true);
        continue;
      }
      if (!penDown) {
        out.push_back(1);
        penDown = true;
      }
      if (!fits(dx) || !fits(dy)) {
        // A bulge arc whose chord does not fit one byte pair is kept as its chord.
        appendPairs(out, dx, dy, true);
        continue;
      }
      out.push_back(12);
      out.push_back(signedByte(dx));
      out.push_back(signedByte(dy));
      out.push_back(r.flag);
    }
  }
  out.push_back(7);
  out.push_back(2);
  out.push_back(0);
  return out;
}

std::vector<std::uint8_t> cellStartShape(int h) {
  const int down = static_cast<int>(-0.4 * h - 0.5);
  return {0x30, 0, 5, 2, 14, 8, signedByte(down), signedByte(-h), 0};
}

std::vector<std::uint8_t> cellEndShape(int h) {
  const int drop = static_cast<int>(-h / 5.0 - 0.5);
  return {0x30, 0, 6, 2, 8, signedByte(h), 0, 14, 8, signedByte(-h), signedByte(-h), 14, 8, 0, signedByte(drop), 0};
}

int generatedHeight(int sourceHeight) {
  if (sourceHeight >= 64) return sourceHeight;
  return (127 / sourceHeight) * sourceHeight;
}

}  // namespace zyn::fonts
