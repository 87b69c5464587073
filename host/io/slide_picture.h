// A slide as a picture: its screen is the frame, its vectors lines and its fills filled.
#pragma once

#include "io/picture.h"
#include "io/slide_reader.h"

namespace zyn::io {

// Dots become picture units; when the header's aspect ratio says the dots are not square, x is
// stretched so that the screen has that ratio. The slide's problems come along.
Picture slidePicture(const Slide& slide);

}  // namespace zyn::io
