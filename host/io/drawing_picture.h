// A drawing as a picture: the entities of model space as primitives in drawing coordinates.
#pragma once

#include <cstddef>
#include <string>

#include "db/database.h"
#include "io/font_cache.h"
#include "io/picture.h"

namespace zyn::io {

struct DrawingPictureOptions {
  std::string codepage = "GBK";  // the code page of big fonts' character codes
  // Nested block references multiply: a few levels of a thousand references each would never
  // finish. The picture stops at these bounds and says so.
  size_t maxPrimitives = 4000000;
  size_t maxEntityVisits = 20000000;
};

// Lines, arcs, circles, light and old-style polylines (with bulges), points, texts and
// multiline texts (strokes of their SHX fonts, or a box where the font is missing), block
// references with their attributes, dimensions (their blocks), and solids (filled), each seen
// from above its own plane. Entities on layers that are off or frozen, and invisible
// ones, are left out; colours by layer and by block are resolved to a colour index. Types the
// picture does not draw are named once each in the problems.
Picture drawingPicture(const db::Database& db, FontCache& fonts, const DrawingPictureOptions& options = {});

}  // namespace zyn::io
