// The character loop: single-byte characters from the small font, double-byte ones from the big
// font, '?' in place of what a font lacks.
#include "lisp/fonts/text_conversion.h"

namespace zyn::fonts {

namespace {

constexpr unsigned kLeadByte = 0xA0;
constexpr unsigned kQuestionMark = '?';

class Converter {
 public:
  Converter(const TextConversion& request, GlyphSink& sink)
      : request_(request), pen_(request.start), interpreter_(pen_, request.vertical, sink) {}

  PenPoint run() {
    const std::string& text = request_.text;
    for (std::size_t i = 0; i < text.size() && !stopped_; ++i) {
      const unsigned first = static_cast<unsigned char>(text[i]);
      if (first == 0) break;
      if (first < kLeadByte) {
        smallCharacter(first);
      } else if (request_.bigFont.empty()) {
        // The byte after it is read as a character of its own.
        smallCharacter(kQuestionMark);
      } else if (i + 1 >= text.size() || text[i + 1] == 0) {
        // A lead byte with nothing after it is no character of the big font.
        smallCharacter(kQuestionMark);
      } else {
        const unsigned second = static_cast<unsigned char>(text[++i]);
        bigCharacter(first * 256 + second);
      }
    }
    return pen_;
  }

 private:
  bool openSmall() {
    if (smallState_ == 0) smallState_ = small_.openSmall(request_.smallFont) == FontOpen::Ready ? 1 : -1;
    if (smallState_ < 0) stopped_ = true;
    return smallState_ > 0;
  }
  bool openBig() {
    if (bigState_ == 0) bigState_ = big_.openBig(request_.bigFont) == FontOpen::Ready ? 1 : -1;
    if (bigState_ < 0) stopped_ = true;
    return bigState_ > 0;
  }

  void smallCharacter(unsigned code) {
    if (!openSmall()) return;
    const ShapeBytes* data = nullptr;
    Lookup found = small_.lookup(code, &data);
    // A font without '?' has nothing to put in place of a missing character: it is left out.
    if (found == Lookup::Missing && code != kQuestionMark) found = small_.lookup(kQuestionMark, &data);
    if (found == Lookup::Stop) stopped_ = true;
    if (found != Lookup::Found) return;
    const double h = small_.height();
    interpreter_.character(*data, request_.width / h, request_.height / h, nullptr);
  }

  void bigCharacter(unsigned code) {
    if (!openBig()) return;
    const ShapeBytes* data = nullptr;
    const Lookup found = big_.lookup(code, &data);
    if (found == Lookup::Stop) {
      stopped_ = true;
      return;
    }
    if (found == Lookup::Missing) {
      smallCharacter(kQuestionMark);
      return;
    }
    const double h = big_.height();
    const auto outcome = interpreter_.character(*data, request_.width / h, request_.height / h, &big_);
    if (outcome == ShapeInterpreter::Outcome::Stop) stopped_ = true;
    if (outcome == ShapeInterpreter::Outcome::SubshapeMissing) smallCharacter(kQuestionMark);
  }

  const TextConversion& request_;
  PenPoint pen_;
  ShapeInterpreter interpreter_;
  ShxFont small_;
  ShxFont big_;
  int smallState_ = 0;  // 0 not opened yet, 1 ready, -1 failed
  int bigState_ = 0;
  bool stopped_ = false;
};

}  // namespace

PenPoint convertText(const TextConversion& request, GlyphSink& sink) { return Converter(request, sink).run(); }

}  // namespace zyn::fonts
