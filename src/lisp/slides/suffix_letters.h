// The three random capital letters that tell apart slides put under the same base name.
#pragma once

#include <string>

namespace zyn::slides {

// Each letter is 'A' + r / 1261 for a 15-bit random r, so A to Z; the generator is seeded from
// the clock at its first use.
std::string randomSuffixLetters();

}  // namespace zyn::slides
