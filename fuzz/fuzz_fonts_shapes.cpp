// Fuzz target: any bytes after the shapes signature, read as the small font of a text of every code.
#include <cstddef>
#include <cstring>
#include <vector>

#include "fonts_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const char* signature = "AutoCAD-86 shapes 1";
  if (bytes.size() >= 19) std::memcpy(bytes.data(), signature, 19);
  fonts_fuzz::writeFont("F.SHX", bytes.data(), bytes.size());
  fonts_fuzz::convert(fonts_fuzz::everyCode(), L"F", L"");
  return 0;
}
