// Slide records to picture primitives.
#include "io/slide_picture.h"

#include <cmath>

namespace zyn::io {

Picture slidePicture(const Slide& slide) {
  Picture picture;
  for (const std::string& p : slide.problems) picture.addProblem(p);
  if (!slide.readable) return picture;
  // Dot width over dot height; an aspect ratio far from the dot counts is taken as square dots.
  double dotAspect = 1.0;
  if (slide.aspect > 0 && std::isfinite(slide.aspect)) {
    double ratio = slide.aspect * slide.highY / slide.highX;
    if (ratio > 0.2 && ratio < 5.0) dotAspect = ratio;
  }
  picture.frame = PictureBox{0.0, 0.0, slide.highX * dotAspect, static_cast<double>(slide.highY)};
  auto colourOf = [](int c) { return c == 0 ? 7 : c; };
  for (const SlideRecord& rec : slide.records) {
    if (rec.kind == SlideRecord::Kind::Vector) {
      const SlideVector& v = rec.vector;
      picture.addLine(v.from.x * dotAspect, v.from.y, v.to.x * dotAspect, v.to.y, colourOf(v.colour), "SLIDE");
      continue;
    }
    Primitive fill;
    fill.kind = PrimitiveKind::Fill;
    fill.colour = colourOf(rec.fill.colour);
    fill.source = "SLIDE";
    for (const SlideDot& d : rec.fill.vertices) fill.vertices.push_back({d.x * dotAspect, static_cast<double>(d.y), 0.0});
    picture.primitives.push_back(std::move(fill));
  }
  return picture;
}

}  // namespace zyn::io
