// A 15-bit random generator of the module's own, for the letters of a slide put under a suffix.
#include "lisp/slides/suffix_letters.h"

#include <chrono>
#include <cstdint>

namespace zyn::slides {

namespace {

std::uint32_t generatorState = 0;
bool generatorSeeded = false;

// The classic linear congruential step; its bits 16 to 30 give 0 to 32767.
int next15Bits() {
  if (!generatorSeeded) {
    generatorState = static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
    generatorSeeded = true;
  }
  generatorState = generatorState * 214013u + 2531011u;
  return static_cast<int>((generatorState >> 16) & 0x7FFF);
}

}  // namespace

std::string randomSuffixLetters() {
  std::string letters;
  for (int i = 0; i < 3; ++i) letters += static_cast<char>('A' + next15Bits() / 1261);
  return letters;
}

}  // namespace zyn::slides
