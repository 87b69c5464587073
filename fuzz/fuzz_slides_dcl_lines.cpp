// Fuzz target: the scanner of slide-menu dialog files, on any bytes as a DCL file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "lisp/slides/dialog_layouts.h"

using namespace zyn::slides;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file == nullptr) return 0;
  const std::string codes = listedDialogCodes(file);
  // Always the text of a list: "(" ... ")".
  if (codes.size() < 2 || codes.front() != '(' || codes.back() != ')') __builtin_trap();
  std::rewind(file);
  std::string line;
  while (readDclLine(file, &line)) {
    if (line.size() > static_cast<std::size_t>(kDclLinePiece)) __builtin_trap();
    isDialogHeader(line);
    lineHasCode(line, "23");
  }
  std::fclose(file);
  return 0;
}
