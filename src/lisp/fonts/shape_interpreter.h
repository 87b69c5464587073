// The shape-byte interpreter: runs one character's shape bytes (and the subshape it calls) and
// reports its pen movements to a sink.
#pragma once

#include "lisp/fonts/shx_font.h"

namespace zyn::fonts {

struct PenPoint {
  double x = 0;
  double y = 0;
};

// What a character's bytes do, in order.
class GlyphSink {
 public:
  virtual ~GlyphSink() = default;
  virtual void penDown(const PenPoint& at) = 0;
  virtual void penUp() = 0;
  // A movement made with the pen down.
  virtual void segment(const PenPoint& from, const PenPoint& to) = 0;
  // An arc code (10, 11, or 13 once per arc) that is passed over; 15, a byte that has no meaning.
  virtual void arcPassedOver(int code) = 0;
  virtual void meaninglessByte() = 0;
  virtual void endCharacter() = 0;
};

class ShapeInterpreter {
 public:
  enum class Outcome {
    Done,             // the character ran to its end
    SubshapeMissing,  // a called subshape is not in the font: the rest of the character is dropped
    Stop,             // reading the subshape ended the conversion
  };
  // The pen position is the caller's: each character moves it on from where the last one ended.
  ShapeInterpreter(PenPoint& pen, bool vertical, GlyphSink& sink) : pen_(pen), vertical_(vertical), sink_(sink) {}

  // One character with the font's scales (units per shape unit). A big-font character passes its
  // font, where code 7 finds the subshape; a small-font character passes none: code 7 ends it.
  Outcome character(const ShapeBytes& data, double hScale, double vScale, ShxFont* subshapes);

 private:
  struct Shape;
  Outcome run(const ShapeBytes& data, double hScale, double vScale, ShxFont* subshapes, bool isSubshape);
  void move(Shape& shape, double dx, double dy);

  PenPoint& pen_;
  bool vertical_;
  GlyphSink& sink_;
  // Kept for the whole character, across its subshape.
  bool penDown_ = false;
  bool skip_ = false;
  static constexpr int kStackDepth = 4;
  PenPoint stack_[kStackDepth];
  int stackSize_ = 0;
};

}  // namespace zyn::fonts
