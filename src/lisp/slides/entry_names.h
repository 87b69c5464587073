// Slide names read from a library are names of drawings beside it, never paths.
#pragma once

#include <string>

namespace zyn::slides {

// Whether a slide name (narrow, as the library holds it) can stand as a file name in the
// library's folder: it holds no \ / or : and no "..", judged on its characters, so that the
// second byte of a double-byte character is never taken for a separator.
bool isPlainSlideName(const std::string& name);

}  // namespace zyn::slides
