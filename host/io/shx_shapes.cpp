// Shape bytes: pen up and down, scale, position stack, subshapes, vectors, moves, octant,
// fractional and bulge arcs, and the vertical-only flag.
#include "io/shx_shapes.h"

#include <cmath>
#include <numbers>
#include <span>

#include "io/byte_reader.h"

namespace zyn::io {
namespace {

constexpr double kPi = std::numbers::pi;
// Arcs are drawn in pieces of at most this angle.
constexpr double kArcStep = kPi / 24.0;

// Unit steps of the sixteen vector directions, 22.5 degrees apart on the square.
constexpr double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
constexpr double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

struct Interpreter {
  Interpreter(const ShxFont& f, const ShxGlyphOptions& o, std::vector<ShxStroke>& s, std::vector<std::string>& p,
              PicturePoint start)
      : font(f), options(o), strokes(s), problems(p), pen(start) {}

  const ShxFont& font;
  const ShxGlyphOptions& options;
  std::vector<ShxStroke>& strokes;
  std::vector<std::string>& problems;
  PicturePoint pen;
  double scale = 1.0;  // codes 3 and 4 change it for the rest of the character
  // Every character starts with the pen down, which is why glyphs begin by lifting it.
  bool penDown = true;
  bool skipNext = false;
  bool strokeOpen = false;  // the last stroke still grows with the next pen-down movement
  std::vector<PicturePoint> stack;
  long commands = 0;

  void problem(const std::string& text) {
    for (const std::string& p : problems)
      if (p == text) return;
    problems.push_back(text);
  }

  double step() const { return scale * options.unit; }

  void lineTo(double x, double y) {
    if (penDown) {
      if (!strokeOpen) {
        strokes.push_back({{pen}});
        strokeOpen = true;
      }
      strokes.back().points.push_back({x, y});
    }
    pen = {x, y};
  }
  void moveBy(double dx, double dy) { lineTo(pen.x + dx * step(), pen.y + dy * step()); }

  // An arc of the radius (shape units) from the pen, which lies at angle start on it.
  void arc(double radius, double start, double sweep) {
    double r = radius * step();
    double cx = pen.x - r * std::cos(start), cy = pen.y - r * std::sin(start);
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kArcStep)));
    for (int i = 1; i <= pieces; ++i) {
      double a = start + sweep * i / pieces;
      lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }

  // The arc to pen + (dx, dy) whose height over the chord is bulge/127 of half the chord.
  void bulgeArc(int dx, int dy, int bulge) {
    if (bulge == 0 || (dx == 0 && dy == 0)) return moveBy(dx, dy);
    double ex = dx * step(), ey = dy * step();
    double chord = std::hypot(ex, ey);
    double sweep = 4.0 * std::atan(bulge / 127.0);
    double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    double chordAngle = std::atan2(ey, ex);
    // The start point's angle seen from the centre: the chord turned back by half the sweep
    // and a right angle towards the outside.
    double start = chordAngle - sweep / 2.0 - (sweep > 0 ? kPi / 2.0 : -kPi / 2.0);
    double endX = pen.x + ex, endY = pen.y + ey;
    arc(radius / step(), start, sweep);
    pen = {endX, endY};  // exactly on the end, whatever rounding the pieces had
    if (penDown && strokeOpen) strokes.back().points.back() = pen;
  }

  void octantArc(uint8_t radius, uint8_t spec) {
    bool clockwise = spec & 0x80;
    int startOctant = (spec >> 4) & 7;
    int octants = spec & 7;
    if (octants == 0) octants = 8;
    if (radius == 0) return;
    double sweep = octants * kPi / 4.0;
    arc(radius, startOctant * kPi / 4.0, clockwise ? -sweep : sweep);
  }

  // Offsets are in 256ths of an octant from the start of the octant the arc starts or ends in;
  // the arc touches octants octants, counted from its start octant in its own direction.
  void fractionalArc(uint8_t startOffset, uint8_t endOffset, int radius, uint8_t spec) {
    bool clockwise = spec & 0x80;
    int startOctant = (spec >> 4) & 7;
    int octants = spec & 7;
    if (octants == 0) octants = 8;
    if (radius == 0) return;
    double octant = kPi / 4.0;
    double start = startOctant * octant + startOffset * octant / 256.0;
    int endOctant = clockwise ? startOctant - (octants - 1) : startOctant + (octants - 1);
    double end = endOctant * octant + endOffset * octant / 256.0;
    double sweep = end - start;
    if (!clockwise && sweep <= 0) sweep += 2 * kPi;
    if (clockwise && sweep >= 0) sweep -= 2 * kPi;
    arc(radius, start, sweep);
  }

  bool cutShort() {
    problem("glyph of font " + font.name() + " is cut short");
    return false;
  }

  // Runs shape bytes until the end code; false when the glyph is damaged or too long to finish.
  bool run(std::span<const uint8_t> bytes, int depth) {
    ByteReader r(bytes);
    while (true) {
      if (++commands > kShxMaxCommands) {
        problem("glyph of font " + font.name() + " runs too long; drawn in part");
        return false;
      }
      uint8_t op = 0;
      if (!r.u8(op)) return cutShort();
      bool skip = skipNext;
      skipNext = false;
      if (op == 0) return true;
      if (!command(r, op, skip, depth)) return false;
    }
  }

  // One command after its code byte; skip: carry it out for its bytes only (after code 14).
  bool command(ByteReader& r, uint8_t op, bool skip, int depth) {
    switch (op) {
      case 1: case 2: case 3: case 4: return penOrScale(r, op, skip);
      case 5: case 6:
        if (!skip) positionStack(op);
        return true;
      case 7: return subshape(r, skip, depth);
      case 8: case 9: return displacements(r, op, skip);
      case 10: case 11: case 12: case 13: return arcs(r, op, skip);
      case 14:
        // The next command is for vertical text only.
        if (!skip && !options.vertical) skipNext = true;
        return true;
      case 15: return true;
      default:
        // A vector: length in the high nibble, direction in the low one.
        if (!skip) moveBy((op >> 4) * kDirX[op & 15], (op >> 4) * kDirY[op & 15]);
        return true;
    }
  }

  // Codes 1 and 2 put the pen down and lift it; 3 and 4 divide and multiply the scale.
  bool penOrScale(ByteReader& r, uint8_t op, bool skip) {
    uint8_t a = 0;
    switch (op) {
      case 1:
        if (!skip && !penDown) penDown = true, strokeOpen = false;
        return true;
      case 2:
        if (!skip) penDown = false, strokeOpen = false;
        return true;
      case 3:
        if (!r.u8(a)) return cutShort();
        if (!skip && a != 0) scale /= a;
        return true;
      default:
        if (!r.u8(a)) return cutShort();
        if (!skip && a != 0) scale *= a;
        return true;
    }
  }

  // Code 5 pushes the pen's position, 6 pops it.
  void positionStack(uint8_t op) {
    if (op == 5) {
      if (stack.size() >= static_cast<size_t>(kShxMaxStackDepth)) problem("position stack of a glyph of font " + font.name() + " overflows");
      else stack.push_back(pen);
      return;
    }
    if (stack.empty()) {
      problem("position stack of a glyph of font " + font.name() + " is popped when empty");
      return;
    }
    pen = stack.back();
    stack.pop_back();
    strokeOpen = false;
  }

  // Code 8: one (dx, dy) move; code 9: moves until (0, 0).
  bool displacements(ByteReader& r, uint8_t op, bool skip) {
    int8_t dx = 0, dy = 0;
    if (op == 8) {
      if (!r.s8(dx) || !r.s8(dy)) return cutShort();
      if (!skip) moveBy(dx, dy);
      return true;
    }
    while (true) {
      if (!r.s8(dx) || !r.s8(dy)) return cutShort();
      if (dx == 0 && dy == 0) return true;
      if (!skip) moveBy(dx, dy);
    }
  }

  // Code 10: octant arc; 11: fractional arc; 12: one bulge arc; 13: bulge arcs until (0, 0).
  bool arcs(ByteReader& r, uint8_t op, bool skip) {
    int8_t dx = 0, dy = 0, h = 0;
    switch (op) {
      case 10: {
        uint8_t radius = 0, spec = 0;
        if (!r.u8(radius) || !r.u8(spec)) return cutShort();
        if (!skip) octantArc(radius, spec);
        return true;
      }
      case 11: {
        uint8_t so = 0, eo = 0, hi = 0, lo = 0, spec = 0;
        if (!r.u8(so) || !r.u8(eo) || !r.u8(hi) || !r.u8(lo) || !r.u8(spec)) return cutShort();
        if (!skip) fractionalArc(so, eo, hi * 256 + lo, spec);
        return true;
      }
      case 12:
        if (!r.s8(dx) || !r.s8(dy) || !r.s8(h)) return cutShort();
        if (!skip) bulgeArc(dx, dy, h);
        return true;
      default:
        while (true) {
          if (!r.s8(dx) || !r.s8(dy)) return cutShort();
          if (dx == 0 && dy == 0) return true;
          if (!r.s8(h)) return cutShort();
          if (!skip) bulgeArc(dx, dy, h);
        }
    }
  }

  // Code 7: one byte names the subshape in a shapes font, two (high byte first) in a unifont;
  // a big font names it in one byte, or in two after a 0.
  bool subshape(ByteReader& r, bool skip, int depth) {
    uint8_t a = 0, b = 0;
    uint32_t code = 0;
    if (!r.u8(a)) return cutShort();
    code = a;
    if (font.kind() == ShxKind::Unifont || (font.kind() == ShxKind::Bigfont && a == 0)) {
      if (font.kind() == ShxKind::Bigfont && !r.u8(a)) return cutShort();
      if (!r.u8(b)) return cutShort();
      code = static_cast<uint32_t>(a) << 8 | b;
    }
    if (skip) return true;
    if (depth + 1 >= kShxMaxSubshapeDepth) {
      problem("subshapes of font " + font.name() + " nest too deep; drawn in part");
      return false;
    }
    auto data = font.glyph(code);
    if (!data) {
      problem("subshape " + std::to_string(code) + " is missing from font " + font.name());
      return true;
    }
    // A subshape shares the pen, the stack and the flag; its end code returns here.
    return run(*data, depth + 1);
  }
};

}  // namespace

bool drawShxGlyph(const ShxFont& font, uint32_t code, PicturePoint& pen, const ShxGlyphOptions& options,
                  std::vector<ShxStroke>& strokes, std::vector<std::string>& problems) {
  auto data = font.glyph(code);
  if (!data) return false;
  Interpreter in(font, options, strokes, problems, pen);
  in.run(*data, 0);
  pen = in.pen;
  return true;
}

}  // namespace zyn::io
