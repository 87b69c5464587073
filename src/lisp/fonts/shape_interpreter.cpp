// Interpretation of SHX shape bytes: pen, scale, position stack, vectors, moves and subshapes.
#include "lisp/fonts/shape_interpreter.h"

#include <cstdint>

#include "lisp/fonts/shape_byte_reader.h"

namespace zyn::fonts {

namespace {

// Unit steps of the sixteen vector directions.
constexpr double kStepX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
constexpr double kStepY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

}  // namespace

// The bytes of one shape being read, and the scales that codes 3 and 4 change within it.
struct ShapeInterpreter::Shape : ShapeByteReader {
  double hScale;
  double vScale;
};

void ShapeInterpreter::move(Shape& shape, double dx, double dy) {
  const PenPoint from = pen_;
  pen_.x += dx * shape.hScale;
  pen_.y += dy * shape.vScale;
  if (penDown_) sink_.segment(from, pen_);
}

ShapeInterpreter::Outcome ShapeInterpreter::character(const ShapeBytes& data, double hScale, double vScale,
                                                      ShxFont* subshapes) {
  penDown_ = false;
  skip_ = false;
  stackSize_ = 0;
  const Outcome outcome = run(data, hScale, vScale, subshapes, false);
  sink_.endCharacter();
  return outcome;
}

ShapeInterpreter::Outcome ShapeInterpreter::run(const ShapeBytes& data, double hScale, double vScale,
                                                ShxFont* subshapes, bool isSubshape) {
  Shape shape{{data, 0}, hScale, vScale};
  // The name, up to and including its end byte.
  std::uint8_t b;
  do {
    if (!shape.next(b)) return Outcome::Done;
  } while (b != 0);

  std::uint8_t code;
  while (shape.next(code)) {
    if (code == 0) return Outcome::Done;
    if (code == 7) {
      std::uint8_t n;
      if (!shape.next(n)) return Outcome::Done;
      // A small font's code 7 ends the character; so does one inside a subshape, which has no
      // buffer of its own to call another: the subshape ends and its caller goes on.
      if (subshapes == nullptr || isSubshape) return Outcome::Done;
      const ShapeBytes* sub = nullptr;
      const Lookup found = subshapes->lookup(n, &sub);
      if (found == Lookup::Stop) return Outcome::Stop;
      if (found == Lookup::Missing) return Outcome::SubshapeMissing;
      // The skip flag stays as it is for the subshape's first command.
      const Outcome inner = run(*sub, hScale, vScale, subshapes, true);
      if (inner != Outcome::Done) return inner;
      continue;
    }
    const bool act = !skip_;
    skip_ = false;
    int dx = 0, dy = 0;
    switch (code) {
      case 1:
        if (act && !penDown_) {
          penDown_ = true;
          sink_.penDown(pen_);
        }
        break;
      case 2:
        if (act && penDown_) {
          penDown_ = false;
          sink_.penUp();
        }
        break;
      case 3:
      case 4: {
        std::uint8_t n;
        if (!shape.next(n)) return Outcome::Done;
        // A factor of 0 would leave no finite scale; it is taken as no change.
        if (!act || n == 0) break;
        const double f = code == 3 ? 1.0 / n : n;
        shape.hScale *= f;
        shape.vScale *= f;
        break;
      }
      case 5:
        // Four saved positions at most: a fifth push keeps nothing.
        if (act && stackSize_ < kStackDepth) stack_[stackSize_++] = pen_;
        break;
      case 6:
        // A pop with nothing saved leaves the pen where it is.
        if (act && stackSize_ > 0) pen_ = stack_[--stackSize_];
        break;
      case 8:
        if (!shape.nextSigned(dx) || !shape.nextSigned(dy)) return Outcome::Done;
        if (act) move(shape, dx, dy);
        break;
      case 9:
        for (;;) {
          if (!shape.nextSigned(dx) || !shape.nextSigned(dy)) return Outcome::Done;
          if (dx == 0 && dy == 0) break;
          if (act) move(shape, dx, dy);
        }
        break;
      case 10:
        if (!shape.skip(2)) return Outcome::Done;
        if (act) sink_.arcPassedOver(10);
        break;
      case 11:
        if (!shape.skip(5)) return Outcome::Done;
        if (act) sink_.arcPassedOver(11);
        break;
      case 12:
        if (!shape.nextSigned(dx) || !shape.nextSigned(dy) || !shape.skip(1)) return Outcome::Done;
        if (act) move(shape, dx, dy);
        break;
      case 13:
        for (;;) {
          if (!shape.nextSigned(dx) || !shape.nextSigned(dy)) return Outcome::Done;
          if (dx == 0 && dy == 0) break;
          if (!shape.skip(1)) return Outcome::Done;
          if (act) sink_.arcPassedOver(13);
        }
        break;
      case 14:
        if (act && !vertical_) skip_ = true;
        break;
      case 15:
        if (act) sink_.meaninglessByte();
        break;
      default: {
        if (!act) break;
        const int length = code >> 4;
        const int dir = code & 0x0F;
        move(shape, length * kStepX[dir], length * kStepY[dir]);
        break;
      }
    }
  }
  return Outcome::Done;
}

}  // namespace zyn::fonts
