// Fuzz target: the slide reader, on any bytes as a slide file.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "lisp/slides/slide_records.h"

using namespace zyn::slides;

namespace {

// Counts what the walk reports and checks that chains are opened before they are added to.
class CheckingSink : public SlideSink {
 public:
  void startChain(SlideDot) override {
    open_ = true;
    ++events_;
  }
  void addPoint(SlideDot) override {
    if (!open_) __builtin_trap();
    ++events_;
  }
  void endChain() override {
    if (!open_) __builtin_trap();
    open_ = false;
  }
  void colour(int number) override {
    if (number < 0 || number > 255) __builtin_trap();
  }
  void solidFill(const std::vector<SlideDot>& vertices, bool) override {
    if (open_ || vertices.size() > 65535) __builtin_trap();
  }
  bool colourEndsChain() const override { return colourEnds_; }
  bool colourEnds_ = true;

 private:
  bool open_ = false;
  long events_ = 0;
};

void walk(const uint8_t* data, size_t size, bool colourEnds) {
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file == nullptr) return;
  SlideHeaderInfo header;
  CheckingSink sink;
  sink.colourEnds_ = colourEnds;
  if (readSlideHeader(file, &header)) walkSlide(file, header, sink);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  walk(data, size, true);
  walk(data, size, false);
  return 0;
}
