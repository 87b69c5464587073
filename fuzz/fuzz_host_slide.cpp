// Fuzz target of the host's slide and slide-library readers and of the slide picture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "io/slide_picture.h"
#include "io/slide_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  zyn::io::Slide slide = zyn::io::readSlide(bytes);
  zyn::io::Picture picture = zyn::io::slidePicture(slide);
  (void)zyn::io::pictureArea(picture);
  // The same bytes as a library: every slide it lists is read too.
  zyn::io::SlideLibrary lib = zyn::io::readSlideLibrary(bytes);
  for (const zyn::io::SlideLibraryEntry& e : lib.entries) {
    zyn::io::Slide member = zyn::io::readSlide(bytes.subspan(e.offset, e.length));
    (void)zyn::io::slidePicture(member);
  }
  return 0;
}
