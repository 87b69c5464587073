// Primitives cut to an upright rectangle: what a paper-space viewport shows of model space.
#pragma once

#include <vector>

#include "io/picture.h"

namespace zyn::io {

// Appends to out the parts of p inside the box. A path or circle that leaves the box is cut
// where it crosses the edges (arcs followed in short straight steps), into as many open paths
// as it has runs inside; a fill becomes its rings cut to the box; a dot stays when it is inside,
// and a text, drawn whole, when its start is inside.
void clipToBox(const Primitive& p, const PictureBox& box, std::vector<Primitive>& out);

}  // namespace zyn::io
