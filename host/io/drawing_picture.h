// A drawing as a picture: the entities of model space as primitives in drawing coordinates.
#pragma once

#include <cstddef>
#include <string>

#include "db/database.h"
#include "io/font_cache.h"
#include "io/picture.h"

namespace zyn::io {

// Which space is drawn: model space, the paper space, or the paper space when it holds
// something and a paper layout is current ($TILEMODE 0) or the model space is empty.
enum class DrawingSpace { Model, Paper, Either };

struct DrawingPictureOptions {
  std::string codepage = "GBK";  // the code page of big fonts' character codes
  // Nested block references multiply: a few levels of a thousand references each would never
  // finish. The picture stops at these bounds and says so.
  size_t maxPrimitives = 4000000;
  size_t maxEntityVisits = 20000000;
  // The text of the pattern file (acad.pat) whose patterns hatches name; hatches that hold
  // their own pattern lines use those.
  std::string patternText;
  DrawingSpace space = DrawingSpace::Either;
};

// Lines, arcs, circles, light and old-style polylines (with bulges), points, texts and
// multiline texts (strokes of their SHX fonts, or a line of text in a system font where the
// font is missing or a TrueType font, of the family the style's ACAD xdata names if it does; multiline texts wrapped to their width, in columns),
// block references with their attributes, dimensions (their blocks), solids (filled), hatches
// (filled or patterned, islands even-odd), ellipses, splines, leaders, 3D faces, meshes, rays
// and construction lines (through the area of the rest), wipeouts (filled with the page's
// colour), images (their frames and names) and viewports (their frames, and in paper space the
// model space through them, cut to the frame), each seen from above
// its own plane. A circle or arc too large to draw is left out and named. Entities on layers that are off or frozen, and invisible
// ones, are left out; colours by layer and by block are resolved to a colour index. Types the
// picture does not draw are named once each in the problems.
Picture drawingPicture(const db::Database& db, FontCache& fonts, const DrawingPictureOptions& options = {});

}  // namespace zyn::io
